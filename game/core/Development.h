#pragma once
// Testers' shortcuts (the key Z, the console's data-changing commands, ...) exist only in development
// builds: the CMake option OTAGH_DEVELOPMENT, the one switch for all of them. A release must not merely
// skip a shortcut but not contain it, so its code and the place that wires it in stand inside
// `#ifdef OTAGH_DEVELOPMENT`; a test checks with nm that a release binary holds none of the symbols
// listed in tests/CMakeLists.txt (OTAGH_DEVELOPMENT_SYMBOLS). kDevelopment is for code that only
// chooses, in both builds: a test's expectation, a help line.
#ifdef OTAGH_DEVELOPMENT
inline constexpr bool kDevelopment = true;
#else
inline constexpr bool kDevelopment = false;
#endif
