# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer for the
# whole build; the first report ends the process, so a test fails on it.
if(NOT QUOTESHOW_SANITIZE)
  return()
endif()

set(_quoteshow_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${_quoteshow_sanitizers})
add_link_options(${_quoteshow_sanitizers})
