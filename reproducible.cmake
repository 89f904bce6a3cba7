# CPack's pre-build and post-build script (see packaging.cmake): the
# packages are the same bytes whoever builds them, under any umask, on any
# file system, and safe to unpack as root. CPack 3.25 gives the folders
# that it makes the umask's mode, and writes a tarball's entries in the
# order that the file system lists them, owned by the user who builds it.

if(NOT DEFINED CPACK_PACKAGE_FILES)
	# Before packing: the folders in the staged install are 0755.
	file(GLOB_RECURSE dirs LIST_DIRECTORIES true
		"${CPACK_TEMPORARY_DIRECTORY}/*")
	foreach(dir IN ITEMS "${CPACK_TEMPORARY_DIRECTORY}" LISTS dirs)
		if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
			file(CHMOD "${dir}" PERMISSIONS OWNER_READ OWNER_WRITE
				OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
				WORLD_EXECUTE)
		endif()
	endforeach()
	return()
endif()

# run COMMAND...: runs it and stops packaging if it fails.
function(run)
	execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
		ERROR_VARIABLE errors)
	if(NOT status EQUAL 0)
		list(JOIN ARGN " " command)
		message(FATAL_ERROR "countdown: ${command}: ${status} ${errors}")
	endif()
endfunction()

foreach(pkg IN LISTS CPACK_PACKAGE_FILES)
	if(pkg MATCHES "\\.tar\\.gz$")
		# Written again by GNU tar: entries in name order, owned by root,
		# 0755 for folders and programs and 0644 for the rest, all dated
		# SOURCE_DATE_EPOCH; gzip with no name or time in its header.
		set(dir "${pkg}.entries")
		file(REMOVE_RECURSE "${dir}")
		file(MAKE_DIRECTORY "${dir}")
		run("${CPACK_COUNTDOWN_TAR}" -xzf "${pkg}" -C "${dir}")
		file(GLOB top RELATIVE "${dir}" LIST_DIRECTORIES true "${dir}/*")
		list(SORT top)
		execute_process(
			COMMAND "${CPACK_COUNTDOWN_TAR}" -cf - -C "${dir}" --format=gnu
				--sort=name --owner=0 --group=0 --numeric-owner
				--mode=u=rwX,go=rX --mtime=@$ENV{SOURCE_DATE_EPOCH}
				-- ${top}
			COMMAND "${CPACK_COUNTDOWN_GZIP}" -9n
			OUTPUT_FILE "${pkg}.new" RESULTS_VARIABLE status
			ERROR_VARIABLE errors)
		if(NOT status MATCHES "^0;0$")
			message(FATAL_ERROR "countdown: cannot write ${pkg} again with "
				"'${CPACK_COUNTDOWN_TAR}' (GNU tar 1.28 or later is needed; "
				"give one with -DCOUNTDOWN_TAR=PATH) and "
				"'${CPACK_COUNTDOWN_GZIP}': ${status} ${errors}")
		endif()
		file(RENAME "${pkg}.new" "${pkg}")
		file(REMOVE_RECURSE "${dir}")
	elseif(pkg MATCHES "\\.deb$")
		# The ar members are 0644: each 60-byte member header has the
		# mode at 40 (8 bytes) and the size at 48 (10 bytes), and the
		# members follow the 8-byte magic, each padded to an even size.
		file(SIZE "${pkg}" end)
		file(WRITE "${pkg}.mode" "100644  ")
		set(at 8)
		while(at LESS end)
			file(READ "${pkg}" header OFFSET ${at} LIMIT 60)
			string(SUBSTRING "${header}" 48 10 size)
			string(STRIP "${size}" size)
			if(NOT size MATCHES "^[0-9]+$")
				message(FATAL_ERROR "countdown: ${pkg}: no ar member at ${at}")
			endif()
			math(EXPR mode_at "${at} + 40")
			run(dd "if=${pkg}.mode" "of=${pkg}" bs=1 count=8 seek=${mode_at}
				conv=notrunc)
			math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
		endwhile()
		file(REMOVE "${pkg}.mode")
	endif()
endforeach()
