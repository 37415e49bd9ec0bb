// The cartoon cook behind the counter: idles, claps on cleared scenes and eats the finished dish.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <memory>
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class YoppaObj : public eng::Container {
public:
    YoppaObj();
    ~YoppaObj() override;

    void init(int variant);
    void ani(const std::string& name);
    void eat();
    void destroy();

    int variant() const { return _variant; }
    // The animation of "charAni" played last ("" before the first).
    const std::string& current() const { return _current; }
    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;
    // The counter in front of the cook: an opaque picture, a sibling drawn before the cook, whose rows
    // the cook then leaves out (nullptr: none). Drawn after the counter and cut at its top edge, the cook
    // shows exactly as if the counter covered it, and the wall and the counter of one atlas share a call.
    void setCounter(const eng::DisplayObject* counter) { _counter = counter; }
    const eng::DisplayObject* counter() const { return _counter; }
    void render(eng::RenderSupport& support, float parentAlpha) override;

    // The sub-skeletons that wear the costume, by bone name of "charAni".
    static const char* const COSTUME_PARTS[6];
    // The eye parts inside "eyes"; the last two (the closed eyes) keep their frame after "clap" and "eat".
    static const char* const EYE_PARTS[6];

private:
    void build();
    void onStart();
    void onComplete();
    void dressEyes(bool closedEyesToo);

    bool _built = false;
    bool _started = false;  // init ran: the clock ticks every frame from then on
    int _variant = 1;
    std::string _current;
    eng::Armature* _armature = nullptr;  // "charAni", our only child
    const eng::DisplayObject* _counter = nullptr;
};
