# Writes brinmoor.6.gz: the page's prose from brinmoor.6.in, its OPTIONS from
# the game's own option table (the game prints them with --roff-options), so
# the page and --help never disagree.
# cmake -DGAME=... -DTEMPLATE=... -DOUTPUT=... -DBRINMOOR_VERSION=...
#       -DBRINMOOR_RELEASE_DATE=... -DBRINMOOR_INSTALL_DATADIR=... -P manpage.cmake
# The game only prints and exits here; a sanitizer build need not look for leaks.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${GAME} --roff-options
  OUTPUT_VARIABLE BRINMOOR_ROFF_OPTIONS RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT BRINMOOR_ROFF_OPTIONS MATCHES "^\\.TP\n")
  message(FATAL_ERROR "${GAME} --roff-options failed (${status}): ${BRINMOOR_ROFF_OPTIONS}")
endif()
get_filename_component(page ${OUTPUT} NAME_WLE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
configure_file(${TEMPLATE} ${folder}/${page} @ONLY)
# -n leaves the time out, so the same sources give the same file.
execute_process(COMMAND gzip -9nc ${folder}/${page} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${folder}/${page}")
endif()
