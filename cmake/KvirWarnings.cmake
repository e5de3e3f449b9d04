# Warnings and floating-point settings, applied per target.
#
# -ffp-contract=off keeps every product and sum a separate rounding step:
# the solvers follow a prescribed order of operations, and a fused
# multiply-add would change the last bits of the results.
function(kvir_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  # Coverage for the fuzzer in everything the fuzz targets link.
  if(KVIR_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(KVIR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
