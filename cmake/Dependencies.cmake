# Finds every library linedrive uses; a missing one stops the configure step
# with one line that names the Debian package to install.

macro(ld_require pkg_name debian_package)
  find_package(${pkg_name} ${ARGN} QUIET)
  if(NOT ${pkg_name}_FOUND)
    message(FATAL_ERROR "linedrive: missing ${pkg_name}; install the Debian package '${debian_package}' (or run scripts/bootstrap)")
  endif()
endmacro()

ld_require(nlohmann_json nlohmann-json3-dev)
ld_require(SQLite3 libsqlite3-dev)
ld_require(glm libglm-dev)
ld_require(CLI11 libcli11-dev)
ld_require(GTest libgtest-dev)
ld_require(benchmark libbenchmark-dev)
ld_require(box2d libbox2d-dev)
ld_require(Bullet libbullet-dev)
ld_require(SDL2 libsdl2-dev)
ld_require(SDL2_image libsdl2-image-dev)
ld_require(SDL2_ttf libsdl2-ttf-dev)
ld_require(SDL2_mixer libsdl2-mixer-dev)
find_package(Threads REQUIRED)
