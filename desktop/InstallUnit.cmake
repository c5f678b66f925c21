# Part of the install step (desktop/CMakeLists.txt sets TOLVANE_UNIT_IN, TOLVANE_UNIT_OUT and
# TOLVANE_BINDIR): writes the user unit for the prefix being installed to and installs it into
# lib/systemd/user. ExecStart is quoted as systemd reads it: backslash and double quote escaped,
# "%" and "$" doubled.
set(programm "${CMAKE_INSTALL_PREFIX}/${TOLVANE_BINDIR}/tolvane")
string(REPLACE "\\" "\\\\" programm "${programm}")
string(REPLACE "\"" "\\\"" programm "${programm}")
string(REPLACE "%" "%%" programm "${programm}")
string(REPLACE "$" "$$" programm "${programm}")
set(TOLVANE_EXECSTART "\"${programm}\"")
# One file per destination: installs into other prefixes (the package's staging folder among them)
# may run at the same time from one build folder.
string(MD5 ziel "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(ordner "${TOLVANE_UNIT_OUT}" DIRECTORY)
set(unit "${ordner}/${ziel}/tolvane.service")
configure_file("${TOLVANE_UNIT_IN}" "${unit}" @ONLY)
file(INSTALL "${unit}" DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/user")
file(REMOVE_RECURSE "${ordner}/${ziel}")
