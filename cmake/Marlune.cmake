# marlune_add_tests(<folder> LIBS <targets...>)
# Every tests/test_*.cpp of the folder becomes one QtTest executable,
# registered with CTest and run offscreen against temporary settings.
function(marlune_add_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT MARLUNE_TESTS)
    return()
  endif()
  if(NOT TARGET marlune_srodowisko_testu)
    # Compiled once: the private folders every test program gets before main.
    add_library(marlune_srodowisko_testu OBJECT "${PROJECT_SOURCE_DIR}/cmake/srodowisko_testu.cpp")
    set_target_properties(marlune_srodowisko_testu PROPERTIES AUTOMOC OFF)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS "${dir}/test_*.cpp")
  file(GLOB helpers CONFIGURE_DEPENDS "${dir}/helper_*.cpp")
  foreach(src ${tests})
    get_filename_component(name "${src}" NAME_WE)
    get_filename_component(folder "${dir}" DIRECTORY)
    get_filename_component(folder "${folder}" NAME)
    set(target "${folder}_${name}")
    add_executable(${target} "${src}" ${helpers})
    target_link_libraries(${target} PRIVATE marlune_srodowisko_testu ${ARG_LIBS} Qt6::Test Qt6::Widgets)
    target_include_directories(${target} PRIVATE "${dir}" "${PROJECT_SOURCE_DIR}/marlune/testy")
    marlune_naglowki_testow(${target})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "MARLUNE_KATALOG_TESTU=${dir};QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      TIMEOUT 300)
  endforeach()
endfunction()

# With Clang the Qt headers every test parses are precompiled once per
# folder of test programs and reused (Clang reads such an image lazily;
# GCC reads all of it in every unit, which cost more than it saved).
# The programs of one folder share their compile definitions, so they
# can share the image.
function(marlune_naglowki_testow target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  get_property(wzor DIRECTORY PROPERTY MARLUNE_WZOR_NAGLOWKOW)
  if(wzor)
    target_precompile_headers(${target} REUSE_FROM ${wzor})
  else()
    set(naglowki <QtWidgets> <QtTest>)
    get_target_property(biblioteki ${target} LINK_LIBRARIES)
    if("marlune_lib" IN_LIST biblioteki)
      list(APPEND naglowki <QtNetwork> <Qsci/qsciscintilla.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${naglowki})
    set_property(DIRECTORY PROPERTY MARLUNE_WZOR_NAGLOWKOW ${target})
  endif()
endfunction()
