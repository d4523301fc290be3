set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Every executable lies beside `resources`, as the installed program does.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# With paths relative to the checkout, all checkouts on a machine share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# Pixels and face scores must not depend on whether the processor can fuse a multiplication with an addition.
add_compile_options(-ffp-contract=off)
add_link_options(-fuse-ld=mold -Wl,--as-needed)

set(FRAMEGROVE_WARNINGS
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)

if(FRAMEGROVE_SANITIZERS)
  add_compile_options(-fsanitize=${FRAMEGROVE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${FRAMEGROVE_SANITIZERS})
else()
  # The hardening that Debian builds its own packages with; the sanitizers check more, and in their own way.
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-D_FORTIFY_SOURCE=2;-fstack-protector-strong;-fstack-clash-protection;-fcf-protection>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()

# libstdc++ 12 calls one of its own deprecated functions in std::stable_sort, and Clang blames us for it.
list(APPEND FRAMEGROVE_WARNINGS -Wno-deprecated-declarations)
