# Brings the translation sources in step with the code (cmake -P).
#   LUPDATE:    the lupdate program
#   SOURCE_DIR: the project's source tree
#   TS_DIR:     the folder of the .ts files to update (the tree's own, or a copy)
#   CHECK:      ON: update a copy in TS_DIR and fail when the tree's files are
#               not what lupdate makes of them, or when a text has no translation
#
# Texts the code looks up through a variable are marked where they are defined
# (QT_TRANSLATE_NOOP), so that lupdate finds every one. Texts it no longer
# finds are kept in the files, marked vanished, never dropped.
foreach(v LUPDATE SOURCE_DIR TS_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "UpdateTranslations: ${v} is not set")
  endif()
endforeach()

set(library_areas kernel gui style gpu dataview document filters glue app cmm nn datastorage platform RPC)
set(product_sources kernel/ProductIdentity.cpp gui/ApplicationDialogs.cpp)

set(library_files)
foreach(area ${library_areas})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${area}/*.cpp ${SOURCE_DIR}/${area}/*.h)
  list(APPEND library_files ${found})
endforeach()
list(REMOVE_ITEM library_files ${product_sources})
file(GLOB_RECURSE product_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/product/*.cpp ${SOURCE_DIR}/product/*.h
     ${SOURCE_DIR}/product/*.ui)
list(APPEND product_files ${product_sources})
list(SORT library_files)
list(SORT product_files)

if(CHECK)
  file(REMOVE_RECURSE ${TS_DIR})
  file(MAKE_DIRECTORY ${TS_DIR})
  file(GLOB originals ${SOURCE_DIR}/resources/translations/*.ts)
  file(COPY ${originals} DESTINATION ${TS_DIR})
endif()

file(GLOB library_ts ${TS_DIR}/veltrinlib_*.ts)
file(GLOB product_ts ${TS_DIR}/lumidor_*.ts)
if(NOT library_ts OR NOT product_ts)
  message(FATAL_ERROR "UpdateTranslations: no veltrinlib_*.ts or lumidor_*.ts in ${TS_DIR}")
endif()

foreach(set library product)
  string(REPLACE ";" "\n" lines "${${set}_files}")
  set(list_file ${TS_DIR}/${set}-sources.lst)
  file(WRITE ${list_file} "${lines}\n")
  execute_process(COMMAND ${LUPDATE} -silent -locations none @${list_file} -ts ${${set}_ts}
                  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status)
  file(REMOVE ${list_file})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on the ${set} texts (${status})")
  endif()
endforeach()

if(CHECK)
  set(faults)
  file(GLOB updated ${TS_DIR}/*.ts)
  foreach(ts ${updated})
    get_filename_component(name ${ts} NAME)
    file(READ ${ts} now)
    file(READ ${SOURCE_DIR}/resources/translations/${name} before)
    if(NOT now STREQUAL before)
      list(APPEND faults "${name}: not in step with the code")
    endif()
    string(FIND "${now}" "type=\"unfinished\"" open)
    if(NOT open EQUAL -1)
      list(APPEND faults "${name}: texts without a translation")
    endif()
  endforeach()
  if(faults)
    string(REPLACE ";" "\n  " faults "${faults}")
    message(FATAL_ERROR "Translation sources:\n  ${faults}\nRun `ninja lumidor_lupdate`, translate the texts "
                        "marked unfinished, and commit the .ts files (compare with ${TS_DIR}).")
  endif()
endif()
