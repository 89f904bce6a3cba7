# The release tarballs, which the build's targets make:
#   package         the binary release: the build's install of countdown,
#                   stripped, with the prefix "/", under the top folder
#                   countdown-VERSION-SYSTEM-PROCESSOR
#   package_source  the source release: the files that git tracks, with the
#                   modes that git gives them, and the RPM build file that
#                   configuring wrote, as dist/countdown.spec, under the
#                   top folder countdown-VERSION
#   cmake -DKIND=binary|source -DNAME=TOP -DBUILD=DIR -DSOURCE=DIR
#         -DCONFIG=CONFIG -DEPOCH=SECONDS -P release.cmake
# Each is written into the build folder as TOP.tar.gz, with TOP.tar.gz.sha256
# beside it, and is the same bytes whoever makes it, wherever and under
# whatever umask: GNU tar's entries in name order, owned by root, 0755 for
# folders and programs and 0644 for the rest, all dated SOURCE_DATE_EPOCH,
# or where that is not set EPOCH, the changelog's newest entry; and gzip
# with no name or time in its header.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
	set(epoch "${EPOCH}")
elseif(NOT epoch MATCHES "^[0-9]+$")
	message(FATAL_ERROR "countdown: SOURCE_DATE_EPOCH is '${epoch}', not a "
		"number of seconds since 1970-01-01 00:00:00 UTC; unset it to take "
		"the changelog's date")
endif()
# The caller's options of tar and gzip change what they write.
foreach(var TAR_OPTIONS GZIP POSIXLY_CORRECT)
	unset(ENV{${var}})
endforeach()
find_program(tar NAMES gtar tar)
find_program(gzip gzip)
if(NOT tar OR NOT gzip)
	message(FATAL_ERROR "countdown: the release needs GNU tar and gzip "
		"(Debian packages tar and gzip)")
endif()

set(stage "${BUILD}/release-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/${NAME}")
if(KIND STREQUAL "binary")
	# The install of the component writes its list in the build folder,
	# over the one that a user's own install of it left: that is kept.
	set(list "${BUILD}/install_manifest_countdown.txt")
	if(EXISTS "${list}")
		file(RENAME "${list}" "${stage}/list")
	endif()
	execute_process(COMMAND "${CMAKE_COMMAND}" -E env
		"DESTDIR=${stage}/${NAME}" "${CMAKE_COMMAND}" --install "${BUILD}"
		--config "${CONFIG}" --prefix / --strip --component countdown
		OUTPUT_QUIET RESULT_VARIABLE status)
	file(REMOVE "${list}")
	if(EXISTS "${stage}/list")
		file(RENAME "${stage}/list" "${list}")
	endif()
	if(NOT status EQUAL 0)
		message(FATAL_ERROR "countdown: the install into ${stage} failed")
	endif()
else()
	find_program(git git)
	if(git)
		execute_process(COMMAND "${git}" -c core.quotePath=false
			-C "${SOURCE}" ls-files --stage
			OUTPUT_VARIABLE files ERROR_VARIABLE why RESULT_VARIABLE status)
	endif()
	if(NOT git OR NOT status EQUAL 0 OR files STREQUAL "")
		message(FATAL_ERROR "countdown: the source release is made from a "
			"git clone of countdown, whose tracked files it holds, and "
			"${SOURCE} is none: ${why}")
	endif()
	string(REGEX REPLACE "\n$" "" files "${files}")
	string(REPLACE "\n" ";" files "${files}")
	foreach(line IN LISTS files)
		if(NOT line MATCHES "^(100644|100755|120000) [0-9a-f]+ 0\t(.+)$")
			message(FATAL_ERROR "countdown: git tracks what the source "
				"release cannot hold: ${line}")
		endif()
		set(mode ${CMAKE_MATCH_1})
		set(file "${CMAKE_MATCH_2}")
		set(perms OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
		if(mode STREQUAL "100755")
			list(APPEND perms OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
		endif()
		if(NOT EXISTS "${SOURCE}/${file}" AND NOT IS_SYMLINK "${SOURCE}/${file}")
			message(FATAL_ERROR "countdown: ${file} is tracked, and gone "
				"from ${SOURCE}")
		endif()
		get_filename_component(dir "${stage}/${NAME}/${file}" DIRECTORY)
		file(COPY "${SOURCE}/${file}" DESTINATION "${dir}"
			FILE_PERMISSIONS ${perms})
	endforeach()
	file(COPY "${BUILD}/countdown.spec" DESTINATION "${stage}/${NAME}/dist"
		FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

set(archive "${BUILD}/${NAME}.tar.gz")
execute_process(
	COMMAND "${tar}" -cf - -C "${stage}" --format=gnu --sort=name
		--owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX
		--mtime=@${epoch} -- "${NAME}"
	COMMAND "${gzip}" -9n
	OUTPUT_FILE "${archive}.new" RESULTS_VARIABLE status
	ERROR_VARIABLE errors)
if(NOT status MATCHES "^0;0$")
	file(REMOVE "${archive}.new")
	message(FATAL_ERROR "countdown: ${tar} and ${gzip} cannot write "
		"${archive} (GNU tar 1.28 or later is needed): ${errors}")
endif()
file(RENAME "${archive}.new" "${archive}")
file(REMOVE_RECURSE "${stage}")
file(SHA256 "${archive}" sum)
file(WRITE "${archive}.sha256" "${sum}  ${NAME}.tar.gz\n")
message(STATUS "countdown: wrote ${archive} and ${archive}.sha256")
