// The event that asks the root for a change of screen; its params name the change ("introToGame").
#pragma once
#include <map>
#include <string>

#include "engine/display/Event.h"

class NavigationEvent : public eng::Event {
public:
    static inline const std::string CHANGE_SCREEN = "changeScreen";

    NavigationEvent(const std::string& type, std::map<std::string, std::string> params, bool bubbles = false)
        : eng::Event(type, bubbles), params(std::move(params)) {}

    std::map<std::string, std::string> params;
};
