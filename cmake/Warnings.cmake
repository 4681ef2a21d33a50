# Every target of the project builds with these; warnings are errors.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                  -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                                  -Wnull-dereference -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)
