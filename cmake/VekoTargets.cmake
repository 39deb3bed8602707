# Shared helpers for the folders' CMakeLists.txt files.

# Warnings for our own code: on, and fixed rather than silenced.
function(veko_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# veko_library(NAME name [SHARED] [EXCLUDE file...] LIBS lib...)
# A library of every .cpp in the calling folder (and its subfolders listed in SUBDIRS).
function(veko_library)
  cmake_parse_arguments(V "SHARED" "NAME" "EXCLUDE;LIBS;SUBDIRS;PUBLIC_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${V_SUBDIRS})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  foreach(ex ${V_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(NOT sources)
    # A folder whose code has not been written yet still gives a library.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${V_NAME}_empty.cpp)
    file(WRITE ${empty} "// no sources yet\n")
    list(APPEND sources ${empty})
  endif()
  if(V_SHARED)
    add_library(${V_NAME} SHARED ${sources})
  else()
    add_library(${V_NAME} STATIC ${sources})
  endif()
  target_include_directories(${V_NAME} PUBLIC ${CMAKE_SOURCE_DIR} ${VEKO_GENERATED_DIR})
  target_link_libraries(${V_NAME} PUBLIC Threads::Threads ${V_PUBLIC_LIBS} PRIVATE ${V_LIBS})
  veko_warnings(${V_NAME})
endfunction()

# veko_test(NAME name SOURCES ... LIBS ... [GUI] [TIMEOUT s])
# One GoogleTest program; its tests are discovered into ctest. GUI tests need the X display
# that the test command starts (Xvfb) and are labelled "gui".
function(veko_test)
  cmake_parse_arguments(V "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${V_NAME} ${V_SOURCES})
  set_target_properties(${V_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${V_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${VEKO_GENERATED_DIR})
  target_link_libraries(${V_NAME} PRIVATE ${V_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  veko_warnings(${V_NAME})
  if(NOT V_TIMEOUT)
    set(V_TIMEOUT 120)
  endif()
  set(labels unit)
  set(lock "")
  if(V_GUI)
    set(labels gui)
    # GUI tests share one X display and its input focus: never two at once.
    set(lock RESOURCE_LOCK x11display)
  endif()
  gtest_discover_tests(${V_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${V_TIMEOUT} LABELS "${labels}" ${lock}
               ENVIRONMENT "VEKO_PROGRAM_FOLDER=${VEKO_PROGRAM_DIR}/")
endfunction()

# veko_benchmark(NAME name SOURCES ... LIBS ...): a Google Benchmark program, not a test.
function(veko_benchmark)
  if(NOT VEKO_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(V "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${V_NAME} ${V_SOURCES})
  set_target_properties(${V_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  target_include_directories(${V_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${VEKO_GENERATED_DIR})
  target_link_libraries(${V_NAME} PRIVATE ${V_LIBS} benchmark::benchmark Threads::Threads)
  veko_warnings(${V_NAME})
endfunction()

# veko_test_folder(LIBS lib...): one test program per *_test.cpp of the calling folder (named after
# the file), so one unfinished file never stops the others; *_guitest.cpp files are GUI tests.
function(veko_test_folder)
  cmake_parse_arguments(V "" "TIMEOUT" "LIBS;EXTRA_SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB guitests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_guitest.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT V_TIMEOUT)
    set(V_TIMEOUT 120)
  endif()
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    veko_test(NAME ${folder}_${n} SOURCES ${t} ${V_EXTRA_SOURCES} LIBS ${V_LIBS} TIMEOUT ${V_TIMEOUT})
  endforeach()
  foreach(t ${guitests})
    get_filename_component(n ${t} NAME_WE)
    veko_test(NAME ${folder}_${n} SOURCES ${t} ${V_EXTRA_SOURCES} LIBS ${V_LIBS} GUI TIMEOUT ${V_TIMEOUT})
  endforeach()
endfunction()
