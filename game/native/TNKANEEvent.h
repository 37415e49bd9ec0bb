// A status report of the TNK extension: its type is the status code ("tnkOnClose", ...), `data` the level.
#pragma once
#include <string>

#include "engine/display/Event.h"

// Carries one status report from TnkANE::onStatus to a listener: the code becomes the event type,
// so it doubles as the key listeners are registered under, and the level travels unchanged as
// text.
class TNKANEEvent : public eng::Event {
public:
    // A code added here is raised only once it is also listed in knownCodes() in TnkANE.cpp.
    static inline const std::string TNK_FAIL_NO_AD = "tnkFailNoAd";
    static inline const std::string TNK_FAIL_NO_IMAGE = "tnkFailNoImage";
    static inline const std::string TNK_FAIL_TIMEOUT = "tnkFailTimeout";
    static inline const std::string TNK_FAIL_CANCELED = "tnkFailCanceled";
    static inline const std::string TNK_FAIL_SYSTEM = "tnkFailSystem";
    static inline const std::string TNK_ON_CLOSE = "tnkOnClose";
    static inline const std::string TNK_FULL_ON_LOAD = "tnkFullOnLoad";
    static inline const std::string TNK_VIDEO_ON_LOAD = "tnkVideoOnLoad";
    static inline const std::string TNK_VIDEO_COMPLETED = "tnkVideoCompleted";
    static inline const std::string TNK_VIDEO_ON_CLOSE = "tnkVideoOnClose";

    TNKANEEvent(const std::string& type, std::string data_) : eng::Event(type), data(std::move(data_)) {}

    std::string data;
};
