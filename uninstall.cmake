# The uninstall target's script: removes the files that the last install
# from this build folder put in place, as its list install_manifest.txt
# names them, and then the list.
#   cmake -DCOUNTDOWN_LIST=FILE -P uninstall.cmake
# It says what it removed and what was gone already, and removes nothing
# that the list does not name, nor the folders (the install may not have
# made them). Where there is no list, or a file cannot be removed, it
# stops with an error that says why; the list is then kept, so that it can
# be run again (with sudo, after a sudo install).
# EXISTS is false for a list that is there and cannot be read, as a sudo
# install's is for another user under a umask such as 077.
execute_process(COMMAND test -e "${COUNTDOWN_LIST}" RESULT_VARIABLE absent)
if(absent)
	message(FATAL_ERROR "countdown: no install list at ${COUNTDOWN_LIST}: "
		"nothing was installed from this build folder, or it was "
		"uninstalled already")
elseif(NOT EXISTS "${COUNTDOWN_LIST}")
	message(FATAL_ERROR "countdown: the install list ${COUNTDOWN_LIST} "
		"cannot be read: after an install as root (sudo), uninstall as "
		"root too")
endif()
file(READ "${COUNTDOWN_LIST}" files)
# The list is cut into lines with string(FIND), not made a list: a path
# may hold a "[", which would stop a list from being split at its ";"s.
string(APPEND files "\n")
set(failed "")
while(NOT files STREQUAL "")
	string(FIND "${files}" "\n" end)
	string(SUBSTRING "${files}" 0 ${end} file)
	math(EXPR end "${end} + 1")
	string(SUBSTRING "${files}" ${end} -1 files)
	if(file STREQUAL "")
		continue()
	endif()
	if(NOT IS_ABSOLUTE "${file}")
		string(APPEND failed "\n  ${file}: not an absolute path")
	elseif(IS_DIRECTORY "${file}" AND NOT IS_SYMLINK "${file}")
		string(APPEND failed "\n  ${file}: a folder, which the install "
			"did not put there")
	elseif(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
		message(STATUS "Gone already: ${file}")
	else()
		# rm gives the system's reason where it cannot remove the file.
		execute_process(COMMAND rm -f -- "${file}"
			RESULT_VARIABLE status ERROR_VARIABLE why
			ERROR_STRIP_TRAILING_WHITESPACE)
		if(status EQUAL 0 AND NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
			message(STATUS "Removed: ${file}")
		else()
			string(APPEND failed "\n  ${file}: ${why}")
		endif()
	endif()
endwhile()
if(NOT failed STREQUAL "")
	message(FATAL_ERROR "countdown: the uninstall cannot remove these "
		"files, and keeps the list ${COUNTDOWN_LIST}:${failed}\n"
		"After an install as root (sudo), uninstall as root too.")
endif()
file(REMOVE "${COUNTDOWN_LIST}")
if(EXISTS "${COUNTDOWN_LIST}")
	message(FATAL_ERROR "countdown: the files are removed, and the list "
		"${COUNTDOWN_LIST} cannot be: after an install as root (sudo), "
		"uninstall as root too")
endif()
message(STATUS "Removed the install list: ${COUNTDOWN_LIST}")
