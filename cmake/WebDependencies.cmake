# The web build's libraries: built once for WebAssembly from Debian's source packages by
# scripts/web-libs.sh into a cache outside the clone (TD_WEB_LIBS, its prefix), the
# header-only ones copied from the installed headers. The targets carry the same names as
# the native build's, so the layers link them unchanged.
set(TD_WEB_LIBS "" CACHE PATH "Prefix of the web build's libraries (scripts/web-libs.sh prints it)")
if(NOT EXISTS "${TD_WEB_LIBS}/complete")
  message(FATAL_ERROR "TD_WEB_LIBS (${TD_WEB_LIBS}) holds no finished build of the web libraries: "
                      "build with ./scripts/web.sh build, which runs scripts/web-libs.sh")
endif()
set(td_web_include ${TD_WEB_LIBS}/include)
set(td_web_lib ${TD_WEB_LIBS}/lib)

function(td_web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${W_LIBS})
    list(APPEND libs ${td_web_lib}/lib${l}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${libs} ${W_LINK})
  target_include_directories(${name} SYSTEM INTERFACE ${td_web_include} ${W_INCLUDES})
  target_compile_definitions(${name} INTERFACE ${W_DEFINES})
endfunction()

# Header-only: fmt and spdlog compile their code into whoever includes them.
td_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY)
td_web_library(spdlog::spdlog DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
td_web_library(nlohmann_json::nlohmann_json)
td_web_library(glm::glm)
td_web_library(CLI11::CLI11)
# Built from source.
td_web_library(SQLite::SQLite3 LIBS sqlite3)
td_web_library(pugixml::pugixml LIBS pugixml)
set(BULLET_LIBRARIES ${td_web_lib}/libBulletDynamics.a ${td_web_lib}/libBulletCollision.a ${td_web_lib}/libLinearMath.a)
set(BULLET_INCLUDE_DIRS ${td_web_include}/bullet)
td_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${td_web_include}/SDL2)
td_web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES ${td_web_include}/SDL2)
# WebGL2 is OpenGL ES 3.0: the engine includes GLES3 in place of libepoxy.
td_web_library(PkgConfig::EPOXY)
td_web_library(PkgConfig::IMGUI LIBS imgui INCLUDES ${td_web_include}/imgui)
td_web_library(PkgConfig::STB LIBS stb INCLUDES ${td_web_include}/stb)
set(IMGUI_BACKENDS_DIR ${td_web_include}/imgui/backends)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
