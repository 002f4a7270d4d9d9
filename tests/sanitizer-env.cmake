# ctest reads this before it runs any test of the sanitizer build
# (TESSARY_SANITIZE=ON): every test, and every program a test starts, such
# as the editor under the end-to-end harness, inherits these options. Any
# report ends the program with status 1, which fails its test; a leak is
# reported when the program exits. Options already set in the environment
# come last and win, for a look by hand, e.g.
#   ASAN_OPTIONS=fast_unwind_on_malloc=0 ctest --test-dir build-asan -R e2e
set(ENV{ASAN_OPTIONS} "detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:$ENV{ASAN_OPTIONS}")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1:$ENV{UBSAN_OPTIONS}")
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:$ENV{LSAN_OPTIONS}")
# Test scripts know the sanitizer build by this: a bound on resident memory
# says nothing about the program there.
set(ENV{TESSARY_SANITIZE} 1)
