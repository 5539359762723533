# Lays out the folders next to the programs (run at every build with -DPROGRAM_FOLDER=...):
# empty "G-c" and "dat", and a "pysk.ini" with the writer's initial settings only when there is
# none yet, so the settings a user has changed survive a rebuild. The pen codes, header and footer
# are those of the Z-axis pen for LinuxCNC (the first machine preset of the writer): the header
# sets the feed rate that a controller needs before the first pen-down move. Joined writing and
# smooth curves are on: letters that meet are written without lifting the pen, and strokes are
# drawn as smooth curves through the fonts' points.
if(NOT PROGRAM_FOLDER)
  message(FATAL_ERROR "PROGRAM_FOLDER is not set")
endif()
file(MAKE_DIRECTORY "${PROGRAM_FOLDER}/G-c" "${PROGRAM_FOLDER}/dat")

# The initial settings, also shipped by the package (-DSHIPPED_SETTINGS=FILE) for the user's
# folder of an installed writer.
string(CONCAT initial_settings
    "[params]\r\n"
    "sh=1\r\n"
    "ms-int=20\r\n"
    "otstup=35\r\n"
    "x=300\r\n"
    "y=400\r\n"
    "kod-opus=Z1\r\n"
    "kod-pod=Z4\r\n"
    "header=G17 G21 G40 G49 G54 G80 G90 G94 F1000\\nG0 Z4\r\n"
    "footer=M2\r\n"
    "flag avto sohr=0\r\n"
    "svyaz=1\r\ngladko=1\r\n")

# Written beside the target and renamed over it, so an interrupted build leaves no half file.
function(write_settings path)
  file(WRITE "${path}.new" "${initial_settings}")
  file(RENAME "${path}.new" "${path}")
endfunction()

if(NOT EXISTS "${PROGRAM_FOLDER}/pysk.ini")
  write_settings("${PROGRAM_FOLDER}/pysk.ini")
endif()
if(SHIPPED_SETTINGS)
  get_filename_component(shipped_folder "${SHIPPED_SETTINGS}" DIRECTORY)
  file(MAKE_DIRECTORY "${shipped_folder}")
  write_settings("${SHIPPED_SETTINGS}")
endif()
