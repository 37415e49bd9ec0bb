// Developer previews: composes screens from the registered pictures (title, kitchen, recipe choice) and
// lays every atlas sheet on a neutral backdrop, so the art can be judged as a player sees it.
#pragma once
#include <string>

#include "tools/artgen/Art.h"

namespace art {

// Writes PNG previews into `dir` (not the asset folder). Pictures missing from the registry are skipped.
void writePreviews(const Registry& reg, const std::string& dir);

}  // namespace art
