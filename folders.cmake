# Where countdown's files go, included by CMakeLists.txt before its install
# rules: each of the three install folders worked out once, here, in the
# three forms that the install, the packages and the tarball take, which
# every other file reads:
#   countdown_DIR       for the install rules: relative to the prefix or
#                       absolute, as GNUInstallDirs allows
#   countdown_pkg_DIR   where it lies in the Debian package and the RPM,
#                       whose prefix is CPACK_COUNTDOWN_PREFIX
#   countdown_tgz_DIR   where it lies under the tarball's top folder
# for DIR bindir, man1dir and docdir; countdown_absolute says whether any
# is absolute (see CPackOptions.cmake).
#
# Everything countdown installs is in its own component, and its docs in its
# own folder, also in a larger tree whose CMAKE_INSTALL_DOCDIR is the tree's.
# Each folder is written plainly (no "..", "//" or trailing "/"), so that the
# tests and the packages can compare it. An absolute one in the prefix is
# taken as relative to it, so that the packages, whose prefix is /usr, keep
# the files together. For the prefix "/", GNUInstallDirs gives the folders
# as usr/bin and so on: the Debian package and the RPM are then made with
# the prefix "/".
set(countdown_bindir ${CMAKE_INSTALL_BINDIR})
set(countdown_man1dir ${CMAKE_INSTALL_MANDIR}/man1)
if(countdown_top_level)
	set(countdown_docdir ${CMAKE_INSTALL_DOCDIR})
else()
	set(countdown_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/countdown)
endif()
cmake_path(SET countdown_prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}/")
set(CPACK_COUNTDOWN_PREFIX /usr)
if(countdown_prefix STREQUAL "/")
	set(CPACK_COUNTDOWN_PREFIX /)
endif()
set(countdown_absolute OFF)
foreach(dir IN ITEMS bindir man1dir docdir)
	set(given "${countdown_${dir}}")
	cmake_path(SET folder NORMALIZE "${given}/")
	# The files would go outside the packages' stage, and be lost.
	if(folder MATCHES "^\\.\\.(/|$)")
		message(FATAL_ERROR "countdown: the install folder '${given}' leaves "
			"the prefix; give a folder in the prefix relative to it, or an "
			"absolute one")
	endif()
	string(FIND "${folder}" "${countdown_prefix}" at)
	if(at EQUAL 0 AND NOT countdown_prefix STREQUAL "/")
		string(LENGTH "${countdown_prefix}" at)
		string(SUBSTRING "${folder}" ${at} -1 folder)
	endif()
	string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
	if(folder STREQUAL "")
		set(folder .)
	endif()
	set(countdown_${dir} "${folder}")
	if(IS_ABSOLUTE "${folder}")
		set(countdown_absolute ON)
	endif()
	cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CPACK_COUNTDOWN_PREFIX}
		NORMALIZE OUTPUT_VARIABLE pkg)
	string(REGEX REPLACE "(.)/$" "\\1" countdown_pkg_${dir} "${pkg}")
	cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY / NORMALIZE
		OUTPUT_VARIABLE tgz)
	string(REGEX REPLACE "/$" "" countdown_tgz_${dir} "${tgz}")
endforeach()
