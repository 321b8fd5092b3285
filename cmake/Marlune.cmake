# A test is stopped only when it hangs, never for being slow on a busy
# machine: ctest gives each one 1500 s, and QtTest's own limit for one test
# function (300 s of its own) is the same. A test that takes long alone
# gets more (marlune_dlugie_testy). A loaded machine ran tests up to eight
# times their time alone (shell_test_wszystkie_okna past 900 s, 125 s
# alone, at a load of three per core).
set(MARLUNE_LIMIT_TESTU 1500)

find_program(MARLUNE_PYTHON3 python3)

# marlune_dlugie_testy(<test> <seconds alone on one core> ...)
# The longest tests carry their time alone as their COST, so a fresh
# build's ctest (which has no timings of its own yet) starts them first and
# none of them starts last to hold the run alone; each gets twenty times
# that as its limit, in ctest and per QtTest function, where that is more
# than every test's.
function(marlune_dlugie_testy)
  set(lista ${ARGN})
  while(lista)
    list(POP_FRONT lista test koszt)
    if(TEST ${test})
      math(EXPR limit "${koszt} * 20")
      if(limit LESS MARLUNE_LIMIT_TESTU)
        set(limit ${MARLUNE_LIMIT_TESTU})
      endif()
      set_tests_properties(${test} PROPERTIES COST ${koszt} TIMEOUT ${limit})
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${limit}000")
    endif()
  endwhile()
endfunction()

# marlune_add_tests(<folder> LIBS <targets...>)
# The tests/test_*.cpp of a folder are linked into ONE program,
# <subsystem>_testy (e.g. shell_testy), so moc's set-up, the precompiled
# Qt headers and the link are paid once per folder, not once per file.
# They are compiled as one unit (a unity build): the project's headers and
# the templates the tests share are then compiled once, not in every file,
# which makes the tests' part of a fresh build about three times cheaper.
# Files with compile definitions of their own stay units of their own.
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
    # main, the main that picks a file's entry, and Qt painting on the
    # thread that asks (cmake/malowanie_testow.cpp).
    add_library(marlune_srodowisko_testu OBJECT
      "${PROJECT_SOURCE_DIR}/cmake/srodowisko_testu.cpp" "${PROJECT_SOURCE_DIR}/cmake/main_testow.cpp"
      "${PROJECT_SOURCE_DIR}/cmake/malowanie_testow.cpp")
    set_target_properties(marlune_srodowisko_testu PROPERTIES AUTOMOC OFF)
    target_link_libraries(marlune_srodowisko_testu PRIVATE Qt6::Core)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS "${dir}/test_*.cpp")
  file(GLOB helpers CONFIGURE_DEPENDS "${dir}/helper_*.cpp")
  file(GLOB naglowki CONFIGURE_DEPENDS "${dir}/*.h")
  if(NOT tests)
    return()
  endif()
  get_filename_component(folder "${dir}" DIRECTORY)
  get_filename_component(folder "${folder}" NAME)
  set(program "${folder}_testy")
  add_executable(${program} ${tests} ${helpers} ${naglowki})
  target_link_libraries(${program} PRIVATE marlune_srodowisko_testu ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  target_include_directories(${program} PRIVATE "${dir}" "${PROJECT_SOURCE_DIR}/marlune/testy"
    "${PROJECT_BINARY_DIR}/sciezki_programow")
  set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  # In that unit each file is an included one, so GCC warns of a test class
  # holding a value of its file's anonymous namespace, as it would of one in
  # a header; the class is in this one unit only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${program} PRIVATE -Wno-subobject-linkage)
  endif()
  marlune_naglowki_testow(${program})
  marlune_pliki_osobno()
  marlune_moc_bez_naglowkow(${program})
  # Two files of the program defining one name outside an anonymous
  # namespace would silently share one definition, and in one unit two
  # helpers of one name would overload each other: checked on its objects.
  find_program(MARLUNE_NM_GNU nm)
  if(MARLUNE_PYTHON3 AND MARLUNE_NM_GNU)
    add_test(NAME ${program}_jednoznacznosc
      COMMAND "${MARLUNE_PYTHON3}" "${PROJECT_SOURCE_DIR}/cmake/jednoznacznosc_testow.py"
              "${dir}" "$<TARGET_OBJECTS:${program}>")
    set_tests_properties(${program}_jednoznacznosc PROPERTIES
      ENVIRONMENT "MARLUNE_NM=${MARLUNE_NM_GNU}" TIMEOUT ${MARLUNE_LIMIT_TESTU})
  endif()
  # AddressSanitizer keeps freed memory out of use (its quarantine) to catch
  # a use after free: its default 256 MiB made the windows' tests spend a
  # third of their time recycling it and faulting in fresh pages; 32 MiB
  # still covers what a command frees. Allocation stacks of 10 frames.
  set(asan "detect_leaks=0:quarantine_size_mb=32:malloc_context_size=10")
  foreach(src ${tests})
    get_filename_component(name "${src}" NAME_WE)
    add_test(NAME ${folder}_${name} COMMAND ${program} ${name})
    set_tests_properties(${folder}_${name} PROPERTIES
      ENVIRONMENT "MARLUNE_KATALOG_TESTU=${dir};QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=${asan};UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;QTEST_FUNCTION_TIMEOUT=${MARLUNE_LIMIT_TESTU}000"
      TIMEOUT ${MARLUNE_LIMIT_TESTU})
    if(${folder}_${name} IN_LIST MARLUNE_TESTY_CZEKAJACE)
      set_tests_properties(${folder}_${name} PROPERTIES LABELS czeka)
    endif()
  endforeach()
endfunction()

# Tests that mostly wait for the program's own time limits (a keyring that
# never answers, the update check's timer, a server that stays silent),
# seconds alone on one core against their CPU time:
#   shell_test_aktualizacja 46 s / 17 s, publishing_test_okno_ftp_milczacy_sejf
#   26 s / 2 s, orvo_test_aktualizacja 18 s / 2 s, publishing_test_wysylanie_ftp
#   24 s / 14 s.
# They carry the label "czeka": scripts/test.sh runs them in ctests of their
# own beside the main one, which runs the others one per core, so their
# waiting leaves no core idle. (Plain ctest runs them with the rest.)
set(MARLUNE_TESTY_CZEKAJACE shell_test_aktualizacja publishing_test_okno_ftp_milczacy_sejf
    orvo_test_aktualizacja publishing_test_wysylanie_ftp)

# With Clang the Qt headers every test file parses anyway are precompiled
# once per folder of test programs and reused: <QtTest>, which every test
# file includes through ProgramTestow.h, and with it the whole of QtCore,
# the larger part of what a test file parses (Clang reads such an image
# lazily; GCC reads all of it in every unit, which cost more than it
# saved). Nothing more, so the per-file check (marlune_pliki_osobno) keeps
# the image: a header a test file does not include itself would let it
# compile there. The programs of one folder share their compile
# definitions, so they can share the image.
function(marlune_naglowki_testow target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  get_property(programy DIRECTORY PROPERTY MARLUNE_PROGRAMY_TESTOW)
  if(NOT programy)
    # Made now, filled in at the end of the folder: the per-file check,
    # which may be planned before it, names it.
    marlune_cel_obrazu(${target}_naglowki "Only the precompiled <QtTest> of this folder's test programs.")
    cmake_language(DEFER CALL marlune_naglowki_folderu)
  endif()
  set_property(DIRECTORY APPEND PROPERTY MARLUNE_PROGRAMY_TESTOW ${target})
  # The target that makes the image, for the per-file check.
  get_property(programy DIRECTORY PROPERTY MARLUNE_PROGRAMY_TESTOW)
  list(GET programy 0 pierwszy)
  set_target_properties(${target} PROPERTIES MARLUNE_NAGLOWKI_WLASNE ${pierwszy}_naglowki)
endfunction()

# At the end of a folder, once its test programs are known. The image is
# made by a target of its own, with the first program's flags and no file
# but an empty one: a target that reuses another's image waits for that
# whole target, and a program would keep every other program and every
# test file's check waiting for its own compile and link.
function(marlune_naglowki_folderu)
  get_property(programy DIRECTORY PROPERTY MARLUNE_PROGRAMY_TESTOW)
  list(GET programy 0 pierwszy)
  set(obraz ${pierwszy}_naglowki)
  marlune_flagi_sprawdzenia(${pierwszy} ${obraz} BEZ_MOC)
  target_precompile_headers(${obraz} PRIVATE <QtTest>)
  foreach(program ${programy})
    target_precompile_headers(${program} REUSE_FROM ${obraz})
  endforeach()
endfunction()

# The launcher of every syntax-only compile (cmake/tylko_skladnia.py), as a
# list for CXX_COMPILER_LAUNCHER: `wynik` gets it, with the precompiled
# images of ARGN (`--obraz HXX PCH`...) as the candidates it may put before
# a file. The system's Python where there is one: a version manager's shim
# in front of it costs more than a file's check.
function(marlune_polecenie_skladni wynik)
  find_program(MARLUNE_PYTHON3_SYSTEMU python3 PATHS /usr/bin /bin NO_DEFAULT_PATH)
  set(python "${MARLUNE_PYTHON3_SYSTEMU}")
  if(NOT python)
    set(python "${MARLUNE_PYTHON3}")
  endif()
  if(NOT python)
    message(FATAL_ERROR "python3 is needed to check that each file includes what it uses "
      "(scripts/setup.sh installs it)")
  endif()
  # -S: the launcher needs only the standard library, and it starts anew
  # for every file checked.
  set(polecenie "${python}" -S "${PROJECT_SOURCE_DIR}/cmake/tylko_skladnia.py"
    --projekt "${PROJECT_SOURCE_DIR}" --projekt "${PROJECT_BINARY_DIR}" --obce "${MARLUNE_OBCY_KOD}"
    --pamiec "${PROJECT_BINARY_DIR}/naglowki_obrazow" ${ARGN} --)
  set(${wynik} "${polecenie}" PARENT_SCOPE)
endfunction()

# marlune_pliki_osobno()
# The build compiles several files as one unit (the editor's library eight
# to a unit, a test program all its files) and puts precompiled headers
# before files: a file that uses a class without including its header
# compiles there when a file before it in the unit, or the image, declares
# it, and fails once the units are cut differently or in a build without
# the image (GCC's). A header that leans on what its includers happened to
# include first breaks the next file that includes it first, far from the
# change. So for every target of the folder compiled in units, with
# precompiled headers, or with headers among its sources, the target
# <target>_pliki_osobno compiles on its own, syntax only
# (cmake/tylko_skladnia.py), with the target's own include paths,
# definitions and options, each of its source files the build does not
# already compile alone, and each of its headers as a file of its own that
# includes just that header (naglowki_osobno/<path>.cpp in the build), and
# fails naming the file. A header belongs to the first target checked that
# lists it (the test programs list their folder's, the shell's the shared
# marlune/testy ones). It is part of every build with the tests, GCC's as
# Clang's; the build runs it in parallel with the rest, and again only for
# a file that changed or whose headers did.
# A precompiled image goes before a checked file only where the file's own
# opening includes would read its headers before any code of the project
# (the launcher reads them), or where the include lines a file or header
# starts with read them at all before its own code, every other header of
# the project being checked alone: the test programs' <QtTest> (their
# image, MARLUNE_NAGLOWKI_WLASNE names its target), and for a target with
# the property MARLUNE_OBRAZY_SPRAWDZENIA (Qt headers, largest first;
# "a.h+b.h" is one image of both) those, each precompiled once with the
# target's flags, with Clang.
# Called once in each folder that defines such targets (marlune_add_tests
# does); the top folder fails on such a target without it.
function(marlune_pliki_osobno)
  get_property(zaplanowane DIRECTORY PROPERTY MARLUNE_PLIKI_OSOBNO)
  if(MARLUNE_TESTS AND NOT zaplanowane)
    set_property(DIRECTORY PROPERTY MARLUNE_PLIKI_OSOBNO ON)
    cmake_language(DEFER CALL marlune_pliki_osobno_folderu)
  endif()
endfunction()

# Whether a target of the project needs the per-file check: compiled in
# units or with precompiled headers, or with headers among its sources. The
# images and checks themselves, and a target compiled syntax only through
# the launcher (which keeps an image only where it is sound), need none for
# their source files (`pliki`) and may still list headers (`naglowki`).
function(marlune_potrzeby_sprawdzenia cel pliki naglowki)
  set(p OFF)
  set(n OFF)
  get_target_property(typ ${cel} TYPE)
  get_target_property(obraz ${cel} MARLUNE_OBRAZ)
  get_target_property(skladnia ${cel} MARLUNE_SKLADNIA)
  if(NOT typ STREQUAL "INTERFACE_LIBRARY" AND NOT typ STREQUAL "UTILITY" AND NOT obraz)
    get_target_property(jednostki ${cel} UNITY_BUILD)
    get_target_property(naglowki_pch ${cel} PRECOMPILE_HEADERS)
    get_target_property(naglowki_z ${cel} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT skladnia AND (jednostki OR naglowki_pch OR naglowki_z))
      set(p ON)
    endif()
    get_target_property(zrodla ${cel} SOURCES)
    foreach(z ${zrodla})
      if(z MATCHES "\\.h$" AND NOT z MATCHES "\\$<")
        set(n ON)
        break()
      endif()
    endforeach()
  endif()
  set(${pliki} ${p} PARENT_SCOPE)
  set(${naglowki} ${n} PARENT_SCOPE)
endfunction()

# At the end of a folder, in it: the files' own properties and the
# folder-dependent usage requirements (QtTest's QT_TESTCASE_BUILDDIR) are
# those its targets are compiled with.
function(marlune_pliki_osobno_folderu)
  get_property(cele DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(cel ${cele})
    marlune_potrzeby_sprawdzenia(${cel} czy_pliki czy_naglowki)
    if(NOT czy_pliki AND NOT czy_naglowki)
      continue()
    endif()
    # Where nothing is precompiled, the build compiles a unit's first file,
    # and a file left out of the units, as it compiles alone: those it leaves
    # out. Units are cut as CMake cuts them, in the target's order,
    # UNITY_BUILD_BATCH_SIZE to a unit.
    get_target_property(jednostki ${cel} UNITY_BUILD)
    get_target_property(wzor ${cel} MARLUNE_NAGLOWKI_WLASNE)
    get_target_property(naglowki ${cel} PRECOMPILE_HEADERS)
    get_target_property(naglowki_z ${cel} PRECOMPILE_HEADERS_REUSE_FROM)
    # A test program's image (MARLUNE_NAGLOWKI_WLASNE) is set at the end of
    # its folder, which may come after this.
    set(jak_osobno OFF)
    if(NOT naglowki AND NOT naglowki_z AND NOT wzor)
      set(jak_osobno ON)
    endif()
    get_target_property(w_jednostce ${cel} UNITY_BUILD_BATCH_SIZE)
    set(miejsce 0)
    get_target_property(folder ${cel} SOURCE_DIR)
    get_target_property(zrodla ${cel} SOURCES)
    set(zrodla_bezwzgledne "")
    foreach(z ${zrodla})
      cmake_path(ABSOLUTE_PATH z BASE_DIRECTORY "${folder}" NORMALIZE)
      list(APPEND zrodla_bezwzgledne "${z}")
    endforeach()
    set(pliki "")
    foreach(z ${zrodla})
      if(z MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH z BASE_DIRECTORY "${folder}" NORMALIZE)
      get_source_file_property(generowany "${z}" GENERATED)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${z}" w_budowie)
      cmake_path(IS_PREFIX MARLUNE_OBCY_KOD "${z}" obcy)
      if(generowany OR w_budowie OR obcy)
        continue()
      endif()
      if(z MATCHES "\\.h$")
        # The header alone, once in the project.
        get_property(sprawdzone GLOBAL PROPERTY MARLUNE_NAGLOWKI_SPRAWDZONE)
        if(z IN_LIST sprawdzone)
          continue()
        endif()
        set_property(GLOBAL APPEND PROPERTY MARLUNE_NAGLOWKI_SPRAWDZONE "${z}")
        cmake_path(RELATIVE_PATH z BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE wzgledna)
        set(sam "${CMAKE_CURRENT_BINARY_DIR}/naglowki_osobno/${wzgledna}.cpp")
        # Its source file of the same name, where that is compiled on its
        # own anyway (checked or alone): while it includes the header first,
        # its compile checks the header alone, and the launcher skips this.
        set(tresc "// The header alone: it includes what it uses.\n")
        cmake_path(REPLACE_EXTENSION z LAST_ONLY ".cpp" OUTPUT_VARIABLE obok)
        if(obok IN_LIST zrodla_bezwzgledne)
          string(APPEND tresc "// First included by: ${obok}\n")
        endif()
        file(CONFIGURE OUTPUT "${sam}" CONTENT "${tresc}#include \"${z}\"\n")
        list(APPEND pliki "${sam}")
        continue()
      endif()
      if(NOT czy_pliki OR NOT z MATCHES "\\.cpp$")
        continue()
      endif()
      set(sam OFF)
      if(NOT jednostki)
        set(sam ON)
      endif()
      foreach(wlasnosc SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
              INCLUDE_DIRECTORIES)
        get_source_file_property(wartosc "${z}" ${wlasnosc})
        if(wartosc)
          set(sam ON)
        endif()
      endforeach()
      if(NOT sam)
        if(w_jednostce GREATER 0 AND miejsce EQUAL w_jednostce)
          set(miejsce 0)
        endif()
        if(miejsce EQUAL 0)
          set(sam ON)
        endif()
        math(EXPR miejsce "${miejsce} + 1")
      endif()
      if(NOT (sam AND jak_osobno))
        list(APPEND pliki "${z}")
      endif()
    endforeach()
    set_target_properties(${cel} PROPERTIES MARLUNE_PLIKI_OSOBNO ON)
    if(NOT pliki)
      continue()
    endif()
    set(sprawdzenie ${cel}_pliki_osobno)
    add_library(${sprawdzenie} OBJECT ${pliki})
    set_target_properties(${sprawdzenie} PROPERTIES MARLUNE_OBRAZ ON)
    marlune_flagi_sprawdzenia(${cel} ${sprawdzenie})
    if(wzor)
      target_precompile_headers(${sprawdzenie} REUSE_FROM ${wzor})
    endif()
    get_target_property(obrazy_qt ${cel} MARLUNE_OBRAZY_SPRAWDZENIA)
    if(obrazy_qt AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # The files wait for the images through a target without files of its
      # own: a build waits for such a target whole, where another target's
      # files wait only for what that target's own files need.
      add_custom_target(${sprawdzenie}_obrazy)
      add_dependencies(${sprawdzenie} ${sprawdzenie}_obrazy)
      set(numer 0)
      set(kandydaci "")
      foreach(naglowek ${obrazy_qt})
        math(EXPR numer "${numer} + 1")
        set(obraz ${sprawdzenie}_obraz${numer})
        # An entry of several headers joined by "+" is one image of them all.
        string(REPLACE "+" ";" czesci "${naglowek}")
        list(TRANSFORM czesci PREPEND "<")
        list(TRANSFORM czesci APPEND ">")
        list(JOIN czesci " " nazwy)
        marlune_cel_obrazu(${obraz} "Only the precompiled ${nazwy} of ${sprawdzenie}.")
        marlune_flagi_sprawdzenia(${cel} ${obraz})
        target_precompile_headers(${obraz} PRIVATE ${czesci})
        add_dependencies(${sprawdzenie}_obrazy ${obraz})
        set(katalog "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${obraz}.dir")
        list(APPEND kandydaci --obraz "${katalog}/cmake_pch.hxx" "${katalog}/cmake_pch.hxx.pch")
      endforeach()
      marlune_polecenie_skladni(launcher ${kandydaci})
      set_target_properties(${sprawdzenie} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
    endif()
  endforeach()
endfunction()

# A target whose one file is empty, there only to make a precompiled image
# (its flags and header set by the caller).
function(marlune_cel_obrazu nazwa opis)
  set(pusty "${CMAKE_CURRENT_BINARY_DIR}/${nazwa}.cpp")
  file(CONFIGURE OUTPUT "${pusty}" CONTENT "// ${opis}\n")
  add_library(${nazwa} OBJECT "${pusty}")
  set_target_properties(${nazwa} PROPERTIES UNITY_BUILD OFF MARLUNE_OBRAZ ON)
endfunction()

# What `cel` is compiled with, for `sprawdzenie`, which compiles its files
# (or a precompiled image for them) syntax only: the target's own flags,
# what it takes from the libraries it links, the define of its exports,
# and moc's output for the files that include it (not with BEZ_MOC: an
# image the program itself reuses, which its moc step would wait for).
function(marlune_flagi_sprawdzenia cel sprawdzenie)
  marlune_polecenie_skladni(launcher)
  set_target_properties(${sprawdzenie} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF
    CXX_COMPILER_LAUNCHER "${launcher}")
  foreach(wlasnosc INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    get_target_property(wartosc ${cel} ${wlasnosc})
    if(NOT wartosc)
      set(wartosc "")
    endif()
    set_target_properties(${sprawdzenie} PROPERTIES ${wlasnosc} "${wartosc}")
  endforeach()
  get_target_property(biblioteki ${cel} LINK_LIBRARIES)
  if(biblioteki)
    target_link_libraries(${sprawdzenie} PRIVATE ${biblioteki})
  endif()
  get_target_property(typ ${cel} TYPE)
  get_target_property(eksport ${cel} ENABLE_EXPORTS)
  get_target_property(symbol ${cel} DEFINE_SYMBOL)
  if(typ MATCHES "SHARED_LIBRARY|MODULE_LIBRARY" OR (typ STREQUAL "EXECUTABLE" AND eksport))
    if(symbol STREQUAL "symbol-NOTFOUND")
      set(symbol ${cel}_EXPORTS)
    endif()
    if(symbol)
      target_compile_definitions(${sprawdzenie} PRIVATE ${symbol})
    endif()
  endif()
  get_target_property(moc ${cel} AUTOMOC)
  if(moc AND NOT "BEZ_MOC" IN_LIST ARGN)
    get_target_property(autogen ${cel} AUTOGEN_BUILD_DIR)
    if(NOT autogen)
      get_target_property(wyjscie ${cel} BINARY_DIR)
      set(autogen "${wyjscie}/${cel}_autogen")
    endif()
    target_include_directories(${sprawdzenie} PRIVATE "${autogen}/include")
    add_dependencies(${sprawdzenie} ${cel}_autogen)
  endif()
endfunction()

# At the end of the top folder: no target of the project's own that is
# compiled in units or with precompiled headers, or lists headers, without
# its per-file check.
function(marlune_pliki_osobno_wszedzie folder)
  get_property(cele DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(cel ${cele})
    marlune_potrzeby_sprawdzenia(${cel} czy_pliki czy_naglowki)
    get_target_property(sprawdzony ${cel} MARLUNE_PLIKI_OSOBNO)
    if(MARLUNE_TESTS AND (czy_pliki OR czy_naglowki) AND NOT sprawdzony)
      message(FATAL_ERROR "${cel} is compiled in units or with precompiled headers, or lists "
        "headers, but has no per-file check: call marlune_pliki_osobno() in ${folder}/CMakeLists.txt")
    endif()
  endforeach()
  get_property(podfoldery DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(p ${podfoldery})
    cmake_path(IS_PREFIX MARLUNE_OBCY_KOD "${p}" obcy)
    if(NOT obcy)
      marlune_pliki_osobno_wszedzie("${p}")
    endif()
  endforeach()
endfunction()

# A test program runs moc through cmake/moc_bez_naglowkow.sh.in, which
# leaves out the include paths: a test class's slots name no type whose
# meaning moc would learn from a header, so the output is the same, and
# moc no longer reads the Qt headers for each test file (about 1.5 s a
# file).
function(marlune_moc_bez_naglowkow target)
  marlune_skrypt_moc(${target} wszystkie)
endfunction()

# The editor's own classes and the editor component keep their own
# include paths for moc: with the headers it registers argument types such
# as QsciLexer*. Only the system's (Qt's) are left out: what moc learns
# from Qt's headers is just the includes some of them ask the output to
# make (Q_MOC_INCLUDE, for types of Qt's own properties), which no class
# here needs, and reading them cost about 0.4 s a file, half a minute of
# the library's build spent before any of its files could compile.
function(marlune_moc_bez_naglowkow_systemu target)
  marlune_skrypt_moc(${target} systemowe)
endfunction()

function(marlune_skrypt_moc target tryb)
  set(skrypt "${PROJECT_BINARY_DIR}/moc_bez_naglowkow_${tryb}.sh")
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  if(NOT moc)
    get_target_property(moc Qt6::moc LOCATION)
  endif()
  set(MARLUNE_MOC "${moc}")
  set(MARLUNE_MOC_TRYB "${tryb}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/moc_bez_naglowkow.sh.in" "${skrypt}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${skrypt}")
endfunction()
