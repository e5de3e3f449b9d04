# One kvir library of a folder under src/: the static library kvir_<name>
# with its alias kvir::<name>, src/ as its include folder (headers are
# named by folder, "model/beam_model.h"), and kvir's warnings and
# floating-point settings (KvirWarnings.cmake).
#
#   kvir_add_library(<name> <source>... [LINKS <library>...] [PRIVATE_LINKS <library>...])
#
# LINKS are the libraries its headers need (public), PRIVATE_LINKS those
# only its sources use.
function(kvir_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;PRIVATE_LINKS")
  set(target kvir_${name})
  add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
  add_library(kvir::${name} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(arg_LINKS)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
  endif()
  if(arg_PRIVATE_LINKS)
    target_link_libraries(${target} PRIVATE ${arg_PRIVATE_LINKS})
  endif()
  kvir_target_settings(${target})
endfunction()
