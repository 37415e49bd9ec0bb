// SVG drawing through librsvg.
#include "tools/artgen/Svg.h"

#include <librsvg/rsvg.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {
// The function-local static is created on first use, so the default folder is available even if
// setSourceDir was not called.
std::string& dirStorage() {
    static std::string dir = "assets/art";
    return dir;
}

// Both failures become exceptions that name the source through what. The message is copied before
// the GError is freed, and the handle is released on the drawing failure as well as on success.
void render(cairo_t* cr, const std::string& data, const std::string& what, double x, double y, double w,
            double h) {
    GError* err = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()), data.size(), &err);
    if (!handle) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw std::runtime_error("artgen: SVG " + what + " cannot be read: " + msg);
    }
    RsvgRectangle viewport{x, y, w, h};
    if (!rsvg_handle_render_document(handle, cr, &viewport, &err)) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        g_object_unref(handle);
        throw std::runtime_error("artgen: SVG " + what + " cannot be drawn: " + msg);
    }
    g_object_unref(handle);
}
}  // namespace

void setSourceDir(const std::string& dir) {
    dirStorage() = dir;
}
// Returns a reference to the stored string, so a later setSourceDir shows through it.
const std::string& sourceDir() {
    return dirStorage();
}

void drawSvgFile(cairo_t* cr, const std::string& file, double x, double y, double w, double h) {
    std::string path = sourceDir() + "/" + file;
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("artgen: SVG source " + path + " is missing");
    std::ostringstream ss;
    ss << in.rdbuf();
    render(cr, ss.str(), path, x, y, w, h);
}

void drawSvgString(cairo_t* cr, const std::string& svg, double x, double y, double w, double h) {
    // Inline text has no path, so errors carry this fixed label instead.
    render(cr, svg, "(inline)", x, y, w, h);
}

}  // namespace art
