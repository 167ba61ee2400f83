# The kinds of target that the project is made of.

function(velda_configure target)
  cmake_parse_arguments(arg "" "" "SOURCES;LINK" ${ARGN})
  target_sources(${target} PRIVATE ${arg_SOURCES})
  target_link_libraries(${target} PUBLIC ${arg_LINK})
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${VELDA_WARNINGS}>")

  # windres reports no dependencies, so a script depends on the res folder beside it, and on the resource headers
  # and scripts beside and below it.
  list(FILTER arg_SOURCES INCLUDE REGEX "\\.rc$")
  foreach(script ${arg_SOURCES})
    get_filename_component(script ${script} ABSOLUTE)
    get_filename_component(folder ${script} DIRECTORY)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder}/res/* ${folder}/*Resource*.h ${folder}/*.rc)
    set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS ${inputs}
                 ${PROJECT_SOURCE_DIR}/platform/win/Version.rc)
  endforeach()
endfunction()

# velda_ship(<target>): it goes into the dist folder, and the target "shipped" builds it.
add_custom_target(shipped)
function(velda_ship target)
  add_dependencies(shipped ${target})
  install(TARGETS ${target} RUNTIME DESTINATION .)
endfunction()

# velda_library(<name> SOURCES <file>... [LINK <library>...])
# Code that is linked into each module that uses it.
function(velda_library name)
  add_library(${name} STATIC)
  velda_configure(${name} ${ARGN})
endfunction()

# velda_module(<name> [SUFFIX .ocx] [ENTRY_POINTS <function>...] SOURCES <file>... [LINK <library>...])
# A DLL that ships. Its sources see <name>_EXPORTS defined. ENTRY_POINTS are exported under their plain names, as
# Windows and the browsers look them up. In the native build the module is a static library.
function(velda_module name)
  cmake_parse_arguments(arg "" "SUFFIX" "ENTRY_POINTS;SOURCES;LINK" ${ARGN})
  if(NOT WIN32)
    velda_library(${name} SOURCES ${arg_SOURCES} LINK ${arg_LINK})
    return()
  endif()

  add_library(${name} SHARED)
  velda_configure(${name} SOURCES ${arg_SOURCES} LINK ${arg_LINK})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols,--enable-stdcall-fixup)
  if(arg_SUFFIX)
    set_target_properties(${name} PROPERTIES SUFFIX ${arg_SUFFIX})
  endif()
  if(arg_ENTRY_POINTS)
    list(JOIN arg_ENTRY_POINTS "\n" exports)
    file(CONFIGURE OUTPUT ${name}.def CONTENT "EXPORTS\n${exports}\n")
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
  endif()

  velda_ship(${name})
  add_test(NAME ${name}.linkage COMMAND ${PROJECT_SOURCE_DIR}/cmake/check-module ${CMAKE_OBJDUMP}
           ${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:${name}> ${arg_ENTRY_POINTS})
endfunction()

# velda_type_library(<script.rc> <library.idl>)
# Compiles the IDL file to <library>.tlb, which the resource script includes under that name.
function(velda_type_library script idl)
  get_filename_component(idl ${idl} ABSOLUTE)
  get_filename_component(name ${idl} NAME_WE)
  set(tlb ${CMAKE_CURRENT_BINARY_DIR}/${name}.tlb)
  add_custom_command(OUTPUT ${tlb} DEPENDS ${idl} ${PROJECT_SOURCE_DIR}/platform/ole/control/Automation.idl
    COMMAND ${MINGW_TARGET}-widl -t -I/usr/include/wine/wine/windows -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
            -I${PROJECT_SOURCE_DIR} -o ${tlb} ${idl})
  set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS ${tlb})
  set_property(SOURCE ${script} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# velda_test(<name> [DESKTOP] SOURCES <file>... [LINK <library>...] [NEEDS <module>...])
# A GoogleTest program. DESKTOP tests use the focus, the pointer, the clipboard or the registry, so they run one at a
# time. NEEDS names the modules that the test loads at run time.
function(velda_test name)
  if(NOT VELDA_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "DESKTOP" "" "SOURCES;LINK;NEEDS" ${ARGN})
  add_executable(${name})
  velda_configure(${name} SOURCES ${arg_SOURCES} LINK ${arg_LINK} googletest)
  target_compile_definitions(${name} PRIVATE VELDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O0>)
  if(arg_NEEDS)
    add_dependencies(${name} ${arg_NEEDS})
  endif()
  if(WIN32)
    # Started again when Wine could not start it.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-test)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set_tests_properties(${name} PROPERTIES TIMEOUT 180)
  if(arg_DESKTOP)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
endfunction()

if(VELDA_TESTS)
  set(gtest /usr/src/googletest/googletest)
  set(gmock /usr/src/googletest/googlemock)
  add_library(googletest STATIC ${gtest}/src/gtest-all.cc ${gmock}/src/gmock-all.cc
              ${PROJECT_SOURCE_DIR}/tools/testing/TestMain.cpp)
  target_include_directories(googletest SYSTEM PUBLIC ${gtest}/include ${gmock}/include PRIVATE ${gtest} ${gmock})
  target_compile_options(googletest PRIVATE -O0)
endif()

# One C++ runtime beside the modules, so that exceptions, type information and memory can cross between them.
if(WIN32)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE ${path})
      file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
      execute_process(COMMAND ${CMAKE_STRIP} -o ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll} ${path}
                      COMMAND_ERROR_IS_FATAL ANY)
      install(PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll} DESTINATION .)
    endif()
  endforeach()
endif()
