#pragma once
// Which update page the installed version calls for, given the title data "versionForceUpdate" and
// "versionAvailbleUpdate".
//
// A plain number is a build number and is compared with the third part of the installed version,
// which therefore only ever grows (see the project's CMakeLists.txt); a dotted value ("1.4.9") is
// compared with the whole installed version. A value that is neither counts as 0, which asks for
// nothing. An installed version without three numeric parts asks for nothing either.
#include <string>

enum class UpdateNeed { None, Available, Force };

UpdateNeed CheckVersion(const std::string& installed, const std::string& forceValue, const std::string& availableValue);
