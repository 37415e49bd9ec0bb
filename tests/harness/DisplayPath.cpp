// Unique name paths and the folded tree dump.
#include "tests/harness/DisplayPath.h"

#include "engine/display/Container.h"

namespace {

// Turns a slash-separated path of names into one display object, and objects back into paths and
// indented text. For each part, resolve looks among the direct children first and falls back to
// this search of the whole subtree; unless exactly one object matches, it stops with a reason and
// the candidates. The dump recurses over the same tree and replaces the content of hidden
// containers with a count.
void descendantsNamed(const eng::Container& c, const std::string& name,
                      std::vector<eng::DisplayObject*>& out) {
    for (size_t i = 0; i < c.numChildren(); ++i) {
        eng::DisplayObject* child = c.childAt(i);
        if (child->name() == name) out.push_back(child);
        if (auto* sub = dynamic_cast<const eng::Container*>(child)) descendantsNamed(*sub, name, out);
    }
}

// Leaves out the object itself: two children, one of them holding three leaves, give 2 + 3 = 5.
size_t countBelow(const eng::DisplayObject& o) {
    auto* c = dynamic_cast<const eng::Container*>(&o);
    if (!c) return 0;
    size_t n = c->numChildren();
    for (size_t i = 0; i < c->numChildren(); ++i) n += countBelow(*c->childAt(i));
    return n;
}

void dumpInto(const eng::DisplayObject& o, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += o.describe();
    auto* c = dynamic_cast<const eng::Container*>(&o);
    if (!o.visible() && c && c->numChildren() > 0) {
        out += " {" + std::to_string(countBelow(o)) + " inside, folded}\n";
        return;
    }
    out += '\n';
    if (!c) return;
    // Visible children come first, then hidden ones, so the lines do not follow child order when
    // the two are mixed.
    for (bool visiblePass : {true, false})
        for (size_t i = 0; i < c->numChildren(); ++i)
            if (c->childAt(i)->visible() == visiblePass) dumpInto(*c->childAt(i), depth + 1, out);
}

}  // namespace

DisplayPath::Resolved DisplayPath::resolve(eng::DisplayObject& root, const std::string& path) {
    Resolved r;
    eng::DisplayObject* current = &root;
    std::string reached;
    size_t pos = 0;
    // The last part sets pos to size + 1, which ends the loop: "a/b" goes 0, 2, 4. Empty parts are
    // skipped, so an empty path gives the root.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
        if (part.empty()) continue;
        auto* c = dynamic_cast<eng::Container*>(current);
        std::vector<eng::DisplayObject*> matches;
        if (c) {
            for (size_t i = 0; i < c->numChildren(); ++i)
                if (c->childAt(i)->name() == part) matches.push_back(c->childAt(i));
            // Runs only without a direct match, so a direct child wins over deeper namesakes.
            if (matches.empty()) descendantsNamed(*c, part, matches);
        }
        if (matches.size() != 1) {
            // Built before matches is moved from, since the wording depends on whether it is
            // empty.
            r.why = "\"" + part + "\" " +
                    (matches.empty() ? "is nowhere below " : "names several objects below ") +
                    (reached.empty() ? root.name() : reached);
            r.matches = std::move(matches);
            return r;
        }
        current = matches.front();
        reached = pathOf(current);
    }
    r.object = current;
    return r;
}

std::string DisplayPath::pathOf(const eng::DisplayObject* object) {
    std::string path;
    // Stops before the parentless root, whose own path is therefore empty.
    for (const eng::DisplayObject* o = object; o && o->parent(); o = o->parent())
        path = (o->name().empty() ? std::string("<unnamed>") : o->name()) + (path.empty() ? "" : "/" + path);
    return path;
}

std::string DisplayPath::dump(const eng::DisplayObject& root) {
    std::string out;
    dumpInto(root, 0, out);
    return out;
}
