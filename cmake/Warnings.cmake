# Every target of the project builds with these; warnings are errors.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                  -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                                  -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)
# g++ 12 reports -Wrestrict inside libstdc++'s own string code at -O2 and above (a known false
# positive of that release); it never points at our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velmora_warnings INTERFACE -Wno-restrict)
endif()
