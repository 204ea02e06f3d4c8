# Every library comes from Debian's packages (scripts/setup.sh); nothing is fetched.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(Threads REQUIRED)
# Bullet is built from Debian's own source package, once, into a cache outside the clone,
# with the web build's recipe and flags and calling the game's own math functions, so a
# replay plays to the same match in both builds (scripts/web-libs.sh --native prints its
# prefix; an unchanged machine reuses it in a second).
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-libs.sh --native
  OUTPUT_VARIABLE td_bullet_out RESULT_VARIABLE td_bullet_status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT td_bullet_status EQUAL 0)
  message(FATAL_ERROR "Building Bullet from its Debian source failed (scripts/web-libs.sh --native); "
                      "run scripts/setup.sh first")
endif()
string(REGEX REPLACE ".*\n" "" td_bullet_prefix "${td_bullet_out}")
set(BULLET_INCLUDE_DIRS ${td_bullet_prefix}/include/bullet)
set(BULLET_LIBRARIES ${td_bullet_prefix}/lib/libBulletDynamics.a ${td_bullet_prefix}/lib/libBulletCollision.a
                     ${td_bullet_prefix}/lib/libLinearMath.a)
# The script runs again when it or the math it builds in changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-libs.sh
             ${CMAKE_CURRENT_LIST_DIR}/../engine/core/FloatMath.h)
if(TD_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TD_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
