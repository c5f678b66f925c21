# Every folder below src/ and tests/ that holds a CMakeLists.txt is added by itself, so a new
# subsystem only brings its own folder. Nested folders (controls/layout, ui/report) are found the
# same way when their parent has no CMakeLists.txt of its own.
function(tolvane_add_subdirectories root)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  list(SORT children)
  foreach(child ${children})
    set(dir ${root}/${child})
    if(IS_DIRECTORY ${dir})
      if(EXISTS ${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
      else()
        tolvane_add_subdirectories(${dir})
      endif()
    endif()
  endforeach()
endfunction()

# Precompiled headers: the Qt Widgets and GoogleTest headers are read by most window and test
# files, and GCC takes a precompiled header only where it was made with the same flags. So each
# family of targets (window libraries, test programs, window test programs) gets one carrier
# target that makes it, and every member of the family reuses it.
option(TOLVANE_PCH "Precompiled headers for the Qt Widgets and GoogleTest headers (GCC)" ON)
set(TOLVANE_PCH_AN OFF)
if(TOLVANE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TOLVANE_PCH_AN ON)
endif()

# tolvane_pch(target family): target reuses the family's header, made by the family's carrier.
function(tolvane_pch target family)
  if(NOT TOLVANE_PCH_AN)
    return()
  endif()
  set(traeger tolvane_pch_${family})
  if(NOT TARGET ${traeger})
    set(quelle ${CMAKE_BINARY_DIR}/pch/${family}.cpp)
    if(NOT EXISTS ${quelle})
      file(WRITE ${quelle} "// Makes the precompiled header of its family.\n")
    endif()
    add_library(${traeger} OBJECT ${quelle})
    if(family STREQUAL "fenster")
      target_link_libraries(${traeger} PRIVATE Qt6::Widgets)
    elseif(family STREQUAL "test")
      target_link_libraries(${traeger} PRIVATE GTest::gtest GTest::gmock)
    elseif(family STREQUAL "fenstertest")
      target_link_libraries(${traeger} PRIVATE Qt6::Widgets tolvane_qttest GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${traeger} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${family}.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${traeger})
endfunction()

# tolvane_library(name [SOURCES ...] [DEPS ...])
# A layer library; its headers are included as "folder/header.h" from src/. Without SOURCES it
# takes every .cpp file of its folder.
function(tolvane_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if("Qt6::Widgets" IN_LIST A_DEPS)
    tolvane_pch(${name} fenster)
  endif()
endfunction()

# QTest for the window tests: Qt6::Test without the paths of each test's folders that it defines
# for QFINDTESTDATA (which no test uses): they would give every window test a precompiled header
# of its own and every build folder compiled objects of its own.
if(TOLVANE_TESTS AND NOT TARGET tolvane_qttest)
  add_library(tolvane_qttest INTERFACE)
  target_include_directories(tolvane_qttest INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  # QTest's header takes in its network part where the network module is there: every window
  # test has it, so that all share one precompiled header.
  target_link_libraries(tolvane_qttest INTERFACE $<TARGET_FILE:Qt6::Test> Qt6::Core Qt6::Network)
  target_compile_definitions(tolvane_qttest INTERFACE QT_TESTLIB_LIB)
endif()

# tolvane_test(name [SOURCES ...] [DEPS ...] [QT] [WINDOW] [SCREEN <width>x<height>])
# A GoogleTest program registered with CTest (without SOURCES: every .cpp file of its folder).
# Every test gets a fresh TOLVANE_DATA from the test support library; Qt tests run on the
# offscreen platform. WINDOW tests (implies QT) get a QApplication, QTest, moc and
# testsupport::Screenshot, which writes into the build folder's screenshots/. SCREEN gives the
# offscreen platform one screen of that size (its default is 800x600).
function(tolvane_test name)
  cmake_parse_arguments(A "QT;WINDOW" "SCREEN" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(A_WINDOW)
    set(A_QT ON)
    list(APPEND A_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/WindowTestMain.cpp)
    list(APPEND A_DEPS Qt6::Widgets tolvane_qttest)
  endif()
  if(A_QT)
    list(APPEND A_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/QtOhneLeckpruefung.cpp
                          ${CMAKE_SOURCE_DIR}/tests/support/Symbolthemen.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} tolvane_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # Position-independent like the libraries and the family's header (Qt asks for it anyway).
  target_compile_options(${name} PRIVATE -fPIC)
  if(A_WINDOW)
    tolvane_pch(${name} fenstertest)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    tolvane_pch(${name} test)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen")
  if(A_SCREEN)
    string(REPLACE "x" ";" groesse "${A_SCREEN}")
    list(GET groesse 0 breite)
    list(GET groesse 1 hoehe)
    set(bildschirm "${CMAKE_CURRENT_BINARY_DIR}/${name}-bildschirm.json")
    file(WRITE "${bildschirm}" "{\"screens\": [{\"name\": \"${A_SCREEN}\", \"x\": 0, \"y\": 0, \"width\": ${breite}, \"height\": ${hoehe}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
    set(env "QT_QPA_PLATFORM=offscreen:configfile=${bildschirm}")
  endif()
  # Labels: "engine" for the suites without windows (run a second time under another locale by
  # scripts/test), "window" for the rest.
  if(A_WINDOW)
    set(label window)
  else()
    set(label engine)
  endif()
  # One entry only: the discovery hands ENVIRONMENT's entries on as separate words, so a second
  # one would take the label's place (settings of the test programs themselves go into their
  # sources, as the leak checker's does).
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}" LABELS ${label})
endfunction()
