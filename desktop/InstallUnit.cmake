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
configure_file("${TOLVANE_UNIT_IN}" "${TOLVANE_UNIT_OUT}" @ONLY)
file(INSTALL "${TOLVANE_UNIT_OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/user")
