# Run at every build (cmake -P): writes OUT, the version of the project and
# the commit its sources were built from, and touches it only when either
# changed, so that nothing is compiled again for nothing.
#   -DVERSION=1.0.0 -DSOURCE_DIR=... -DOUT=.../macrogame_version.h
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
# Not a git checkout (a source tarball), or no git: the version alone.
if(NOT failed EQUAL 0)
  set(commit "")
endif()
file(WRITE "${OUT}.new"
  "// Generated at build time by cmake/version_header.cmake.\n"
  "#pragma once\n"
  "inline constexpr char kProgramVersion[] = \"${VERSION}\";\n"
  "// Empty when the sources were not a git checkout.\n"
  "inline constexpr char kSourceCommit[] = \"${commit}\";\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
