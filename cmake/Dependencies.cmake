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
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

# Headers the engine's public interface uses (maths, JSON, tweening curves).
add_library(sawrun_public_deps INTERFACE)
target_link_libraries(sawrun_public_deps INTERFACE nlohmann_json::nlohmann_json glm::glm
  Threads::Threads)
target_include_directories(sawrun_public_deps SYSTEM INTERFACE /usr/include/tweeny)
target_compile_definitions(sawrun_public_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# The libraries only a few engine modules may see (cmake/modules.txt names which); the game
# never includes them.
get_target_property(_bullet_includes PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "")
add_library(sawrun_lib_bullet INTERFACE)
target_include_directories(sawrun_lib_bullet SYSTEM INTERFACE ${_bullet_includes})
target_link_libraries(sawrun_lib_bullet INTERFACE PkgConfig::BULLET)
add_library(sawrun_lib_sdl INTERFACE)
target_link_libraries(sawrun_lib_sdl INTERFACE PkgConfig::SDL2)
add_library(sawrun_lib_gl INTERFACE)
target_link_libraries(sawrun_lib_gl INTERFACE PkgConfig::EPOXY)
add_library(sawrun_lib_stb INTERFACE)
target_include_directories(sawrun_lib_stb SYSTEM INTERFACE /usr/include/stb)
add_library(sawrun_lib_fonts INTERFACE)
target_link_libraries(sawrun_lib_fonts INTERFACE PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
add_library(sawrun_lib_openal INTERFACE)
target_link_libraries(sawrun_lib_openal INTERFACE PkgConfig::OPENAL)
# stb_vorbis is compiled into the audio module from its header, as stb_image is into assets.
add_library(sawrun_lib_vorbis INTERFACE)
target_include_directories(sawrun_lib_vorbis SYSTEM INTERFACE /usr/include/stb)

# All of them, for the benchmarks that measure a raw library beside the engine's use of it.
add_library(sawrun_private_deps INTERFACE)
target_link_libraries(sawrun_private_deps INTERFACE sawrun_lib_bullet sawrun_lib_sdl sawrun_lib_gl
  sawrun_lib_stb sawrun_lib_fonts sawrun_lib_openal sawrun_lib_vorbis)
