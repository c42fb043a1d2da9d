// ResourcePath: the rule that keeps a resource path inside the content root.
//
// A resource path is relative and '/'-separated ("Enemy/6_Spacecraft/Grunt", or
// "UI/Atlas/Main#Coin" for a part of a file). Joined to a root it must stay under that root, so
// it may not be absolute, climb with "..", use '\' or a drive letter ("C:"), have empty
// segments ("a//b", "a/") or hold a NUL. The part after '#' names an entry inside the file and
// only has to be free of NULs.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class ResourcePath {
public:
    /// True when `path` is a resource path the rule allows; otherwise false with the reason in
    /// `why` ("'..' climbs out of the content folder").
    static bool Check(std::string_view path, std::string* why = nullptr);
};

}  // namespace engine
