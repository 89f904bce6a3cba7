# CPack's project config file, which cpack reads as it makes each package:
# the packages' time stamp, the tools that configuring found, a folder for
# the tools' temporary files, where files in absolute folders lie in the
# tarball, the install lists kept aside, the prefix of the Debian package
# and the RPM, the Debian package's own component, and the source
# release's files, with the RPM build file. The build's facts come in
# CPACK_COUNTDOWN_* variables (see packaging.cmake), which CPack writes
# into its config files so that they read back as they were, whatever a
# path holds.

# The packages' time stamp, which the generators and rpmbuild read.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
	set(ENV{SOURCE_DATE_EPOCH} "${CPACK_COUNTDOWN_EPOCH}")
elseif(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
	message(FATAL_ERROR "countdown: SOURCE_DATE_EPOCH is "
		"'$ENV{SOURCE_DATE_EPOCH}', not a number of seconds since "
		"1970-01-01 00:00:00 UTC; unset it to take the changelog's date")
endif()
# CPack runs rpmbuild, dpkg-shlibdeps and file by the paths at which
# configuring found them, not by others that it would find itself.
foreach(tool RPMBUILD:RPMBUILD DPKG_SHLIBDEPS:SHLIBDEPS FILE:FILE)
	string(REPLACE ":" ";" tool "${tool}")
	list(GET tool 0 found)
	list(GET tool 1 var)
	if(CPACK_COUNTDOWN_${found})
		set(${var}_EXECUTABLE "${CPACK_COUNTDOWN_${found}}")
	endif()
endforeach()
# The variables that change what GNU tar and gzip write are not handed on
# to the tools that cpack runs.
foreach(var TAR_OPTIONS GZIP POSIXLY_CORRECT)
	unset(ENV{${var}})
endforeach()
# The tools that cpack runs keep their temporary files in the build
# folder, not in the system's.
set(ENV{TMPDIR} "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/tmp")
file(MAKE_DIRECTORY "$ENV{TMPDIR}")
# The tarball holds files in an absolute folder (outside the prefix) at
# that path under its top folder, not in the build machine's own folder.
if(CPACK_GENERATOR STREQUAL "TGZ" AND CPACK_COUNTDOWN_ABSOLUTE
		AND NOT DEFINED CPACK_INSTALLED_DIRECTORIES)
	set(CPACK_SET_DESTDIR ON)
	set(CPACK_INSTALL_PREFIX /)
endif()
# cpack's install of a component writes install_manifest_COMPONENT.txt in
# the build folder, over the list that a user's own install of that
# component left: each is kept aside here, and put back as it was once the
# package is made (reproducible.cmake), in a folder that configuring made.
# What a run that stopped kept stays kept.
if(NOT DEFINED CPACK_INSTALLED_DIRECTORIES)
	foreach(component IN ITEMS countdown debian)
		set(list "${CPACK_COUNTDOWN_BUILD}/install_manifest_${component}.txt")
		set(kept "${CPACK_COUNTDOWN_KEPT}/${component}")
		if(NOT EXISTS "${kept}" AND NOT EXISTS "${kept}.none")
			if(EXISTS "${list}")
				file(RENAME "${list}" "${kept}")
			else()
				file(WRITE "${kept}.none" "")
			endif()
		endif()
	endforeach()
endif()
# The prefix of the Debian package and the RPM (see packaging.cmake).
if(CPACK_GENERATOR MATCHES "^(DEB|RPM)$")
	set(CPACK_PACKAGING_INSTALL_PREFIX "${CPACK_COUNTDOWN_PREFIX}")
endif()
# The Debian package also installs the "debian" component.
if(CPACK_GENERATOR STREQUAL "DEB")
	list(APPEND CPACK_INSTALL_CMAKE_PROJECTS
		"${CPACK_COUNTDOWN_BUILD}" countdown debian /)
endif()
# Only the source release copies folders.
if(DEFINED CPACK_INSTALLED_DIRECTORIES)
	set(src "${CPACK_COUNTDOWN_SOURCE}")
	set(files "")
	if(EXISTS "${src}/MANIFEST")
		file(STRINGS "${src}/MANIFEST" files)
	endif()
	if(NOT files)
		message(FATAL_ERROR "countdown: ${src}/MANIFEST is missing or "
			"empty, so the source release's files are not known")
	endif()
	set(stage "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/source-files")
	file(REMOVE_RECURSE "${stage}")
	foreach(f IN LISTS files)
		if(NOT EXISTS "${src}/${f}" OR IS_DIRECTORY "${src}/${f}")
			message(FATAL_ERROR "countdown: MANIFEST lists ${f}, which is "
				"not a file in ${src}")
		endif()
		# A script keeps its mode in the release: one that a checkout under
		# a umask such as 0177 left without its execute bit stops it.
		file(READ "${src}/${f}" head LIMIT 2)
		if(head MATCHES "^#!")
			execute_process(COMMAND test -x "${src}/${f}"
				RESULT_VARIABLE status)
			if(NOT status EQUAL 0)
				message(FATAL_ERROR "countdown: ${src}/${f} is a script "
					"that is not executable (checked out under a strict "
					"umask?), and would be released so")
			endif()
		endif()
		get_filename_component(dir "${f}" DIRECTORY)
		file(COPY "${src}/${f}" DESTINATION "${stage}/${dir}")
	endforeach()
	# And the RPM build file as configuring wrote it, where rpmbuild -ta
	# finds it: it reads no template.
	file(COPY "${CPACK_COUNTDOWN_RPM_RECIPE}" DESTINATION "${stage}/dist")
	set(CPACK_INSTALLED_DIRECTORIES "${stage};/")
	set(CPACK_IGNORE_FILES "")
endif()
