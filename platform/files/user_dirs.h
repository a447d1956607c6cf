// The user's own directories, as the desktop's base-directory and
// user-directory conventions name them.
#pragma once

#include <string>
#include <string_view>

// Where the user keeps pictures: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR
// line of $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else the home
// directory; empty when there is none of them.
std::string PicturesDirectory();

// The XDG_PICTURES_DIR entry of a user-dirs.dirs text, "$HOME" expanded;
// empty when the text has none, or names the home directory itself (which
// the file does for a directory the user has switched off).
std::string PicturesEntry(std::string_view userDirs, std::string_view home);

// $XDG_DATA_HOME, else ~/.local/share; empty without a home directory.
std::string UserDataDirectory();

// A path relative to the directory of the running program's own file,
// with "." and ".." taken out; empty when that directory is unknown.
std::string BesideExecutable(std::string_view relative);
