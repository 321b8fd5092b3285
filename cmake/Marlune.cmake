# marlune_add_tests(<folder> LIBS <targets...>)
# The tests/test_*.cpp of a folder are linked into ONE program,
# <subsystem>_testy (e.g. shell_testy), so moc's set-up, the precompiled
# Qt headers and the link are paid once per folder, not once per file.
# Each file keeps its own QtTest class and registers it under its file name
# (marlune/testy/ProgramTestow.h); each is still its own CTest test,
# <subsystem>_<file> (e.g. shell_test_skroty), run offscreen against
# temporary settings as `<subsystem>_testy <file> [QtTest arguments]`.
function(marlune_add_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT MARLUNE_TESTS)
    return()
  endif()
  if(NOT TARGET marlune_srodowisko_testu)
    # Compiled once: the private folders every test program gets before
    # main, and the main that picks a file's entry.
    add_library(marlune_srodowisko_testu OBJECT
      "${PROJECT_SOURCE_DIR}/cmake/srodowisko_testu.cpp" "${PROJECT_SOURCE_DIR}/cmake/main_testow.cpp")
    set_target_properties(marlune_srodowisko_testu PROPERTIES AUTOMOC OFF)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS "${dir}/test_*.cpp")
  file(GLOB helpers CONFIGURE_DEPENDS "${dir}/helper_*.cpp")
  if(NOT tests)
    return()
  endif()
  get_filename_component(folder "${dir}" DIRECTORY)
  get_filename_component(folder "${folder}" NAME)
  set(program "${folder}_testy")
  add_executable(${program} ${tests} ${helpers})
  target_link_libraries(${program} PRIVATE marlune_srodowisko_testu ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  target_include_directories(${program} PRIVATE "${dir}" "${PROJECT_SOURCE_DIR}/marlune/testy")
  marlune_naglowki_testow(${program})
  marlune_moc_bez_naglowkow(${program})
  # Two files of the program defining one name outside an anonymous
  # namespace would silently share one definition: checked on its objects.
  find_program(MARLUNE_PYTHON3 python3)
  find_program(MARLUNE_NM_GNU nm)
  if(MARLUNE_PYTHON3 AND MARLUNE_NM_GNU)
    add_test(NAME ${program}_jednoznacznosc
      COMMAND "${MARLUNE_PYTHON3}" "${PROJECT_SOURCE_DIR}/cmake/jednoznacznosc_testow.py"
              "${dir}" "$<TARGET_OBJECTS:${program}>")
    set_tests_properties(${program}_jednoznacznosc PROPERTIES
      ENVIRONMENT "MARLUNE_NM=${MARLUNE_NM_GNU}" TIMEOUT 300)
  endif()
  foreach(src ${tests})
    get_filename_component(name "${src}" NAME_WE)
    add_test(NAME ${folder}_${name} COMMAND ${program} ${name})
    set_tests_properties(${folder}_${name} PROPERTIES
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

# A test program runs moc through cmake/moc_bez_naglowkow.sh.in, which
# leaves out the include paths: a test class's slots name no type whose
# meaning moc would learn from a header, so the output is the same, and
# moc no longer reads the Qt headers for each test file (about 1.5 s a
# file). The editor's own classes keep the plain moc: with the headers it
# registers argument types such as QsciLexer* and adds the includes that
# Qt's headers ask for.
function(marlune_moc_bez_naglowkow target)
  set(skrypt "${PROJECT_BINARY_DIR}/moc_bez_naglowkow.sh")
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  if(NOT moc)
    get_target_property(moc Qt6::moc LOCATION)
  endif()
  set(MARLUNE_MOC "${moc}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/moc_bez_naglowkow.sh.in" "${skrypt}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${skrypt}")
endfunction()
