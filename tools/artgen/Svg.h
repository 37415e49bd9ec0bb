// Pictures authored as SVG under assets/art/, drawn through librsvg into a box of the current cairo context.
#pragma once
#include <cairo.h>

#include <string>

namespace art {

// The folder holding the SVG sources (set by the main program from --src).
void setSourceDir(const std::string& dir);
const std::string& sourceDir();

// Draws <sourceDir>/<file> scaled to fit the box, keeping its aspect. Throws naming the file if it is
// missing or broken.
void drawSvgFile(cairo_t* cr, const std::string& file, double x, double y, double w, double h);
// The same for SVG text held in code.
void drawSvgString(cairo_t* cr, const std::string& svg, double x, double y, double w, double h);

}  // namespace art
