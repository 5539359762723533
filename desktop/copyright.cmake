# The package's machine-readable copyright file: desktop/copyright.in with the fonts' licence
# texts taken from their notices, so that each text lives in one place.
# cmake -DTEMPLATE=... -DHERSHEY=... -DGOST=... -DMAINTAINER=... -DOUTPUT=... -P copyright.cmake

# as_license_text(OUT TEXT): TEXT as the body of a licence paragraph, each line indented by one
# space and each empty line written " .".
function(as_license_text out text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n" "\n " text " ${text}")
  # A blank line matches with both its line ends, so neighbouring blanks take two passes.
  foreach(pass 1 2)
    string(REGEX REPLACE "\n[ \t]*\n" "\n .\n" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${HERSHEY} hershey)
# The notice ends with a word on the letters the importer composes, which is no licence term.
string(REGEX REPLACE "\nComposed letters:.*" "" hershey "${hershey}")
as_license_text(HERSHEY_NOTICE "${hershey}")

file(READ ${GOST} gost)
string(FIND "${gost}" "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${GOST} holds no SIL Open Font License text")
endif()
string(SUBSTRING "${gost}" ${start} -1 ofl)
as_license_text(OFL_TEXT "${ofl}")

set(PENSCRIBE_MAINTAINER "${MAINTAINER}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
