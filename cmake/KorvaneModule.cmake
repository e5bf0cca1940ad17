# Helpers shared by every module: one static library per module, one test
# executable per folder below the module's tests/, fuzz harnesses, programs.

set(KORVANE_WARNINGS
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers
    -Wformat=2 -Woverloaded-virtual -Wcast-qual -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND KORVANE_WARNINGS -Wshadow=local -Wduplicated-cond -Wlogical-op)
endif()

function(korvane_set_warnings target)
  target_compile_options(${target} PRIVATE ${KORVANE_WARNINGS})
  if(KORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# korvane_module(NAME <lib> [DIR <dir>] [LIBS ...])
# Builds every .cpp below DIR (default: the current folder) except tests/,
# fuzz/, bench/ and main.cpp into a static library. Include paths are rooted
# at the repository so headers read "platform/files/Archive.h", "shared/...".
function(korvane_module)
  cmake_parse_arguments(M "" "NAME;DIR" "LIBS;EXCLUDE" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${M_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/(tests|fuzz|bench)/")
  list(FILTER headers EXCLUDE REGEX "/(tests|fuzz|bench)/")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(pattern IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
    list(FILTER headers EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_LIBS})
    return()
  endif()
  add_library(${M_NAME} STATIC ${sources} ${headers})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_LIBS})
  korvane_set_warnings(${M_NAME})
endfunction()

# Qt headers of QtCore that an engine test may include; any other Qt header,
# a windows folder (ui/, shared/widgets/, platform/gui/, the gauge drawing) or
# a test helper that draws makes a group a window test.
set(KORVANE_CORE_QT_HEADERS
    QBuffer QByteArray QCoreApplication QDateTime QDir QElapsedTimer QEvent QEventLoop QFile
    QFileInfo QMessageLogContext QObject QPointer QProcess QProcessEnvironment QStandardPaths QString
    QStringList QTemporaryDir QTemporaryFile QThread QTimer QTimeZone QVariant QtGlobal)

# Sets <out> to TRUE when every source and header of the test group <group>
# stays within QtCore and the engines.
function(_korvane_test_group_is_core group out)
  file(GLOB files ${group}/*.cpp ${group}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "\"([A-Za-z]+/)+ui/|\"shared/widgets/|\"platform/gui/|\"testsupport/Metafiles.h|\"[A-Za-z]+/tests/")
        set(${out} FALSE PARENT_SCOPE)
        return()
      endif()
      if(line MATCHES "\"gauges/framework/([A-Za-z]+)" AND NOT CMAKE_MATCH_1 MATCHES "^(records|reading)$")
        set(${out} FALSE PARENT_SCOPE)
        return()
      endif()
      if(line MATCHES "<(Q[A-Za-z]*)>" AND NOT CMAKE_MATCH_1 IN_LIST KORVANE_CORE_QT_HEADERS)
        set(${out} FALSE PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# korvane_tests(DIR <tests dir> LIBS ... [ENGINE_LIBS ...])
# One GoogleTest executable per sub-folder of DIR (plus one for .cpp files
# directly in DIR). A group whose files need nothing beyond QtCore and the
# engines links ENGINE_LIBS alone with the QCoreApplication main; the others
# link LIBS with the QApplication main. Each test process gets its own IPC
# namespace and drive C: from testsupport's environment, so parallel runs
# never meet.
function(korvane_tests)
  if(NOT KORVANE_TESTS OR KORVANE_FUZZ_ONLY)
    return()
  endif()
  cmake_parse_arguments(T "" "DIR;PREFIX" "LIBS;ENGINE_LIBS" ${ARGN})
  if(NOT EXISTS ${T_DIR})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${T_DIR}/*)
  set(groups "")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      list(APPEND groups ${child})
    endif()
  endforeach()
  list(APPEND groups ${T_DIR})
  foreach(group IN LISTS groups)
    file(GLOB sources CONFIGURE_DEPENDS ${group}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    get_filename_component(leaf ${group} NAME)
    set(exe ${T_PREFIX}_${leaf}_tests)
    add_executable(${exe} ${sources})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(core FALSE)
    if(T_ENGINE_LIBS)
      _korvane_test_group_is_core(${group} core)
    endif()
    if(core)
      target_link_libraries(${exe} PRIVATE ${T_ENGINE_LIBS} korvane_testsupport_core GTest::gtest GTest::gmock)
      set_property(GLOBAL APPEND PROPERTY KORVANE_ENGINE_TESTS ${exe})
    else()
      target_link_libraries(${exe} PRIVATE ${T_LIBS} korvane_testsupport GTest::gtest GTest::gmock)
    endif()
    target_compile_definitions(${exe} PRIVATE
      KORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KORVANE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
      KORVANE_TEST_DATA_DIR="${group}/data")
    korvane_set_warnings(${exe})
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVANE_HID_BACKEND=fake;KORVANE_FTDI_BACKEND=fake"
                 TIMEOUT 300)
  endforeach()
endfunction()

# korvane_fuzzer(NAME <name> SOURCES ... LIBS ... CORPUS <seed dir>)
# With clang (KORVANE_FUZZ_ONLY build) the harness links libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. In the ordinary build the same harness links a small
# replay driver and runs as a test over its seed corpus plus bounded mutations.
function(korvane_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(KORVANE_FUZZ_ONLY)
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    set_property(GLOBAL APPEND PROPERTY KORVANE_FUZZERS "${F_NAME}=${F_CORPUS}")
    add_dependencies(korvane_fuzzers ${F_NAME})
  elseif(KORVANE_TESTS)
    add_executable(${F_NAME} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/ReplayDriver.cpp)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    add_test(NAME fuzz_replay.${F_NAME} COMMAND ${F_NAME} ${F_CORPUS})
    set_tests_properties(fuzz_replay.${F_NAME} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endif()
endfunction()

# korvane_program(NAME <exe> SOURCES main.cpp LIBS ...)
function(korvane_program)
  cmake_parse_arguments(P "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(KORVANE_FUZZ_ONLY)
    return()
  endif()
  add_executable(${P_NAME} ${P_SOURCES})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})
  korvane_set_warnings(${P_NAME})
  # korvane_programs builds the programs alone (scripts/run.sh).
  if(NOT TARGET korvane_programs)
    add_custom_target(korvane_programs)
  endif()
  add_dependencies(korvane_programs ${P_NAME})
endfunction()

# korvane_bench(NAME <exe> SOURCES ... LIBS ...)
function(korvane_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  korvane_set_warnings(${B_NAME})
endfunction()

# korvane_program_modules(PREFIX <p> PROGRAM <exe> [ENGINE_LIBS ...] [UI_LIBS ...])
# A program's two libraries: <p>_engine (every source outside ui/, QtCore only:
# devices, files, computation, threads) and <p>_ui (its windows, in ui/). A test
# group below tests/ links the engine alone when it stays within QtCore and the
# engines, else both; the program is main.cpp over <p>_ui.
function(korvane_program_modules)
  cmake_parse_arguments(P "" "PREFIX;PROGRAM" "ENGINE_LIBS;UI_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  korvane_module(NAME ${P_PREFIX}_engine EXCLUDE "/ui/" LIBS korvane_shared korvane_platform ${P_ENGINE_LIBS})
  korvane_module(NAME ${P_PREFIX}_ui DIR ${dir}/ui
                 LIBS ${P_PREFIX}_engine korvane_widgets korvane_platform_gui ${P_UI_LIBS})
  korvane_engine(${P_PREFIX}_engine)
  korvane_tests(DIR ${dir}/tests PREFIX ${P_PREFIX} LIBS ${P_PREFIX}_ui ENGINE_LIBS ${P_PREFIX}_engine)
  if(EXISTS ${dir}/main.cpp)
    korvane_program(NAME ${P_PROGRAM} SOURCES main.cpp LIBS ${P_PREFIX}_ui)
  endif()
endfunction()

# korvane_engine(<target>): the target must not link Qt Widgets (nor Gui) through
# any of its dependencies; korvane_check_engines() verifies it once every
# target is known, so configuring fails on the first engine that does.
function(korvane_engine target)
  set_property(GLOBAL APPEND PROPERTY KORVANE_ENGINES ${target})
endfunction()

function(_korvane_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo item)
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
    endif()
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(deps ${item} ${prop})
      if(deps)
        list(APPEND todo ${deps})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(korvane_check_engines)
  get_property(engines GLOBAL PROPERTY KORVANE_ENGINES)
  get_property(engine_tests GLOBAL PROPERTY KORVANE_ENGINE_TESTS)
  list(APPEND engines ${engine_tests})
  foreach(engine IN LISTS engines)
    _korvane_link_closure(${engine} closure)
    foreach(gui Qt6::Widgets Qt6::Gui Qt6::Svg Qt6::PrintSupport korvane_platform_gui korvane_widgets)
      if(gui IN_LIST closure)
        message(FATAL_ERROR "${engine} must stay QtCore only but links ${gui}")
      endif()
    endforeach()
  endforeach()
endfunction()
