# Compile units that exist only to split the instantiations of a template
# over output types, written at configure time instead of kept as files:
# the member units of the blend-mode table's combiner families, the vector
# kernel units of its rows with vector kernels, and those of other kernel
# sets. Editing the table re-runs CMake; a unit is rewritten only when its
# text changes, so unchanged ones are not compiled again. They are ordinary
# sources to the unity batches (cmake/Lumidor.cmake).
include_guard(DIRECTORY)

set(LUMIDOR_BLEND_MODE_TABLE ${PROJECT_SOURCE_DIR}/datastorage/simd/BlendModeTable.h)
# Generated headers, included as "area/File.h" like the tree's own.
set(LUMIDOR_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated/include)

# lumidor_generated_source(<target> <path below the target's binary folder> <text>)
function(lumidor_generated_source target name text)
  set(path ${CMAKE_CURRENT_BINARY_DIR}/generated/${name})
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}" @ONLY)
  target_sources(${target} PRIVATE ${path})
  if(name MATCHES "_ssse3\\.cpp$")
    lumidor_isa_sources(SSSE3 ${path})
  endif()
endfunction()

# lumidor_blend_mode_families(<out>): the combiner families of the table's
# SEPARABLE and FAMILY rows, as "family;Func;Kernels" entries joined by "|".
function(lumidor_blend_mode_families out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMIDOR_BLEND_MODE_TABLE})
  file(READ ${LUMIDOR_BLEND_MODE_TABLE} text)
  string(REGEX MATCHALL
         "SEPARABLE\\([0-9]+, *[A-Za-z]+, *[a-z_]+, *[A-Za-z]+, *(Vector|Scalar)|FAMILY\\([a-z_]+, *[A-Za-z]+, *(Vector|Scalar)"
         rows "${text}")
  set(result)
  foreach(row ${rows})
    string(REGEX MATCH "^[A-Z]+" kind "${row}")
    string(REGEX REPLACE "^[A-Z]+\\(" "" row "${row}")
    string(REPLACE " " "" row "${row}")
    string(REPLACE "," ";" fields "${row}")
    if(kind STREQUAL "SEPARABLE")
      list(SUBLIST fields 2 3 fields)
    endif()
    string(REPLACE ";" "," entry "${fields}")
    list(APPEND result ${entry})
  endforeach()
  if(NOT result)
    message(FATAL_ERROR "No combiner families found in ${LUMIDOR_BLEND_MODE_TABLE}")
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# lumidor_kernel_units(<target> <Set> <header> <line>): the units
# <Set>Kernels8/16/F_ssse3.cpp, each with the header and the line, whose
# @T@ becomes the output code (-1, -2, -3).
function(lumidor_kernel_units target set header line)
  foreach(pair "8;-1;8-bit" "16;-2;16-bit" "F;-3;float")
    list(GET pair 0 suffix)
    list(GET pair 1 T)
    list(GET pair 2 what)
    string(CONFIGURE "${line}" body @ONLY)
    lumidor_generated_source(${target} ${set}Kernels${suffix}_ssse3.cpp
      "// ${set} kernels with ${what} output (written by cmake/BlendModeUnits.cmake).\n#include \"${header}\"\n\nnamespace Veltrin::Simd {\n${body}\n} // namespace Veltrin::Simd\n")
  endforeach()
endfunction()

# The vector kernel units of the table's rows with vector kernels.
function(lumidor_blend_kernel_units target)
  lumidor_blend_mode_families(families)
  foreach(entry ${families})
    string(REPLACE "," ";" f "${entry}")
    list(GET f 1 func)
    list(GET f 2 kernels)
    if(kernels STREQUAL "Vector")
      lumidor_kernel_units(${target} ${func} datastorage/simd/BlendKernelFrame.h
                           "LUMIDOR_SIMD_BLEND_MEMBERS(internalFunc${func}, @T@)")
    endif()
  endforeach()
endfunction()

# The member units of the table's combiner families, and the header
# DataProcessing_<family>.h of each (the family by its own name).
function(lumidor_blend_family_units target)
  lumidor_blend_mode_families(families)
  target_include_directories(${target} PUBLIC ${LUMIDOR_GENERATED_INCLUDE_DIR})
  foreach(entry ${families})
    string(REPLACE "," ";" f "${entry}")
    list(GET f 0 family)
    file(CONFIGURE OUTPUT ${LUMIDOR_GENERATED_INCLUDE_DIR}/datastorage/DataProcessing_${family}.h
         CONTENT "#pragma once\n// DataProcessing_${family} and its factory (written by cmake/BlendModeUnits.cmake).\n#include \"datastorage/DataProcessing_separable.h\"\n"
         @ONLY)
    foreach(pair "U8;-1" "U16;-2" "F32;-3")
      list(GET pair 0 suffix)
      list(GET pair 1 T)
      lumidor_generated_source(${target} DataProcessing_${family}_${suffix}.cpp
        "// The members of DataProcessing_${family} with output code ${T} (written by cmake/BlendModeUnits.cmake).\n#include \"datastorage/DataProcessing_separable.h\"\n\nnamespace Veltrin::DataStorage {\nLUMIDOR_COMBINER_MEMBERS(DataProcessing_${family}, ${T})\n} // namespace Veltrin::DataStorage\n")
    endforeach()
  endforeach()
endfunction()
