# Build options beyond the defaults. Every target links qn_settings, which carries them.
option(QN_WERROR "Treat compiler warnings as errors (the CI build turns this on)" OFF)
option(QN_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QN_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; implies the sanitizers)" OFF)

if(QN_WERROR)
  target_compile_options(qn_settings INTERFACE -Werror)
endif()

if(QN_SANITIZE OR QN_FUZZ)
  # Any finding stops the program, so that a test or a fuzzer fails on it.
  target_compile_options(qn_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(qn_settings INTERFACE -fsanitize=address,undefined)
endif()

if(QN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QN_FUZZ needs clang and libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(qn_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

# The hardening Debian builds its own packages with: stack protector, FORTIFY_SOURCE (which
# needs optimisation), full RELRO with immediate binding; executables are PIE by the
# compiler's default. Off under the sanitizers, which do their own checking.
option(QN_HARDENING "Compile and link with the distribution's hardening flags" ON)
if(QN_HARDENING AND NOT (QN_SANITIZE OR QN_FUZZ))
  target_compile_options(qn_settings INTERFACE -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  target_compile_definitions(qn_settings INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(qn_settings INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
