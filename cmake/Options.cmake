# Compiler and linker options. What is tested is what ships: there is one configuration for each target system.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_INSTALL_MESSAGE NEVER)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# The same rounding in every build: ticks and pixel positions depend on it.
string(APPEND CMAKE_CXX_FLAGS " -msse2 -mfpmath=sse -ffp-contract=off")

if(WIN32)
  enable_language(RC)
  add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX __MINGW_USE_VC2005_COMPAT)
  # 32-bit Windows promises callbacks a stack aligned to four bytes only, which is too little for SSE.
  string(APPEND CMAKE_CXX_FLAGS " -O2 -mstackrealign")
  add_link_options(-shared-libgcc LINKER:--dynamicbase,--nxcompat,--no-insert-timestamp)
else()
  string(APPEND CMAKE_CXX_FLAGS " -O1 -gline-tables-only -fno-omit-frame-pointer"
                                " -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all")
endif()

# Clang's -Wconversion includes sign conversions and GCC's does not; both builds get GCC's meaning.
set(VELDA_WARNINGS -Wall -Wextra -Wconversion -Wno-sign-conversion -Werror)
