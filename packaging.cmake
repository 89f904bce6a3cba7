# The packages, included at the end of CMakeLists.txt.
#
# "cmake --build build --target package" writes into the build folder the
# Debian package, the RPM (where rpmbuild is found) and a tarball, each with
# a .sha256 beside it; "--target package_source" writes the source tarball.
# With SOURCE_DATE_EPOCH set, every time stamp in them is that time, and two
# builds of one source agree byte for byte.

# The lintian override goes into the Debian package only (see
# CPACK_PROJECT_CONFIG_FILE below).
if(countdown_static)
	install(FILES countdown.lintian-overrides
		DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
		RENAME countdown COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# CPack's config files get every value below as it is written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB TGZ)
find_program(RPMBUILD rpmbuild)
if(RPMBUILD)
	list(INSERT CPACK_GENERATOR 1 RPM)
else()
	message(STATUS "countdown: rpmbuild not found, so no RPM package "
		"(apt-get install rpm, or dnf install rpm-build)")
endif()

set(CPACK_PACKAGE_VENDOR "The countdown authors")
set(CPACK_PACKAGE_CONTACT "The countdown authors <countdown@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write the numbers from 10 down to 0")
set(CPACK_PACKAGE_DESCRIPTION "\
countdown writes the whole numbers from 10 down to 0 to standard output,
separated by a comma and a space and with no line ending, and exits 0.
It takes no options and reads no input, environment or files; a failed
write is reported on standard error with exit status 1.

The program is linked statically, so that it starts in less than half
the time that a dynamically linked C++ program takes.")
# The static program runs on one architecture only; the name says which.
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(APPEND CPACK_PACKAGE_FILE_NAME
	-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
	OWNER_READ OWNER_WRITE OWNER_EXECUTE
	GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
if(NOT countdown_static)
	set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_PACKAGE_SUMMARY "Write the numbers from 10 down to 0")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The RPM's changelog is the Debian one, rewritten into RPM's form: each
# entry's trailer line becomes its heading, "* Sun Dec 20 2026 NAME - 1.1.0-1",
# and its items are "- " lines. rpmbuild would take a % for a macro.
file(READ changelog log)
string(REPLACE ";" "\\;" log "${log}")
string(REPLACE "%" "%%" log "${log}")
string(REPLACE "\n" ";" log_lines "${log}")
set(log_rpm "")
set(log_entry "")
foreach(log_line IN LISTS log_lines)
	if(log_line MATCHES "^countdown \\(([^)]+)\\)")
		set(log_version ${CMAKE_MATCH_1})
	elseif(log_line MATCHES "^  \\* (.*)")
		string(APPEND log_entry "- ${CMAKE_MATCH_1}\n")
	elseif(log_line MATCHES "^    (.*)")
		string(APPEND log_entry "  ${CMAKE_MATCH_1}\n")
	elseif(log_line MATCHES
			"^ -- (.+)  ([A-Z][a-z]+), ([0-9]+) ([A-Z][a-z]+) ([0-9]+) ")
		string(APPEND log_rpm
			"* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} "
			"${CMAKE_MATCH_5} ${CMAKE_MATCH_1} - ${log_version}-1\n"
			"${log_entry}\n")
		set(log_entry "")
	endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/rpm-changelog "${log_rpm}")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
# The man page's folders belong to the system, not to this package.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
	/usr/${CMAKE_INSTALL_MANDIR} /usr/${CMAKE_INSTALL_MANDIR}/man1)
# No /usr/lib/.build-id links, and with SOURCE_DATE_EPOCH set, no build
# time, file time or host name of the machine that built it.
set(CPACK_RPM_SPEC_MORE_DEFINE "\
%define _build_id_links none
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1")

# The source tarball: the tracked files, without the version control's
# folder or the build folders that .gitignore names, wherever they are.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" countdown_build_regex
	"${PROJECT_BINARY_DIR}/")
set(CPACK_SOURCE_IGNORE_FILES
	"^${countdown_build_regex}" "/\\.git/" "/build/" "/build-[^/]*/")

# The Debian package also installs the "debian" component.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackOptions.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
if(CPACK_GENERATOR STREQUAL "DEB")
	list(APPEND CPACK_INSTALL_CMAKE_PROJECTS
		"@PROJECT_BINARY_DIR@" countdown debian /)
endif()
]])
include(CPack)
