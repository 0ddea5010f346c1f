# The hardening Debian gives its packages (dpkg-buildflags with
# hardening=+all): fortified libc calls, stack protector, format checks, and
# read-only relocations resolved at start.
if(NOT QUOTESHOW_HARDENING)
  return()
endif()
# Windows: address-space randomisation (64-bit) and no execution from data
# pages. The stack protector and fortified calls would need mingw's libssp
# DLL beside the program.
if(WIN32)
  add_link_options(LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
  return()
endif()

# _FORTIFY_SOURCE needs an optimised build, and under the sanitizers its
# checked libc calls would bypass theirs.
if(NOT QUOTESHOW_SANITIZE)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
