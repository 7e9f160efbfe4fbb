# Warnings for our own targets only; third-party headers come in as system includes.
# SEQUINS_WERROR (set by scripts/test, so CI) turns them into errors.
option(SEQUINS_WERROR "Treat warnings in our own code as errors" OFF)

function(sequins_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
  if(SEQUINS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
