#pragma once
// The one rule for a resource path, the name by which the game asks for an asset ("Data/LevelsDB",
// "Images/UI/panel"): relative, in plain parts separated by single slashes, none of them empty, "."
// or "..", and no backslash, colon or NUL. Such a path can only name something inside the folder it
// is looked up in, however the folder is joined to it.
#include <string_view>

namespace bramblewick {

bool IsSafeResourcePath(std::string_view resourcePath);

}  // namespace bramblewick
