# Every library comes from a Debian package (scripts/install-deps). Third-party headers are
# included as SYSTEM so that -Werror sees only our own warnings.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# Headers the engine's public interface uses (maths, JSON, tweening curves).
add_library(sawrun_public_deps INTERFACE)
target_link_libraries(sawrun_public_deps INTERFACE nlohmann_json::nlohmann_json glm::glm)
target_include_directories(sawrun_public_deps SYSTEM INTERFACE /usr/include/tweeny)
target_compile_definitions(sawrun_public_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# Libraries only the engine's .cpp files see; the game never includes them.
add_library(sawrun_private_deps INTERFACE)
get_target_property(_bullet_includes PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "")
target_include_directories(sawrun_private_deps SYSTEM INTERFACE ${_bullet_includes} /usr/include/stb)
target_link_libraries(sawrun_private_deps INTERFACE PkgConfig::BULLET Threads::Threads
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
