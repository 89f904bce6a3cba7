# CPack's post-build script (see packaging.cmake): the packages are the same
# bytes whoever builds them, under any umask, on any file system, and safe to
# unpack as root. CPack 3.25 writes a tarball's entries in the order that
# the file system lists them, owned by the user who builds it. In the .deb
# it writes its tars' entries in name order and owned by root, but with no
# "./" entry, and gives the folders that no install rule makes (./usr/, the
# lintian override's) the umask's mode, as it gives the .deb's ar members.
# So every tar, the .deb's two among them, is written again by GNU tar, and
# the .deb put together again by ar.

# run DIR COMMAND...: runs COMMAND in DIR and stops packaging if it fails.
function(run dir)
	execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${dir}"
		RESULT_VARIABLE status ERROR_VARIABLE errors)
	if(NOT status EQUAL 0)
		list(JOIN ARGN " " command)
		message(FATAL_ERROR "countdown: ${command}: ${status} ${errors}")
	endif()
endfunction()

# retar ARCHIVE [.]: writes the gzipped tar ARCHIVE again: entries in name
# order, owned by root, 0755 for folders and programs and 0644 for the rest,
# all dated SOURCE_DATE_EPOCH; gzip with no name or time in its header. With
# ".", the entries are "./" and the paths below it, as in a .deb; without,
# the archive's top folders. The files are unpacked with the modes that
# CPack gave them, whatever the umask: --mode then keeps only whether a
# file is a program (has an execute bit), which its install rule decided.
function(retar archive)
	set(dir "${archive}.entries")
	file(REMOVE_RECURSE "${dir}")
	file(MAKE_DIRECTORY "${dir}")
	run("${dir}" "${CPACK_COUNTDOWN_TAR}" -xzf "${archive}"
		--no-same-owner --same-permissions)
	set(top ${ARGN})
	if(NOT top)
		file(GLOB top RELATIVE "${dir}" LIST_DIRECTORIES true "${dir}/*")
		list(SORT top)
	endif()
	execute_process(
		COMMAND "${CPACK_COUNTDOWN_TAR}" -cf - -C "${dir}" --format=gnu
			--sort=name --owner=0 --group=0 --numeric-owner
			--mode=u=rwX,go=rX --mtime=@$ENV{SOURCE_DATE_EPOCH} -- ${top}
		COMMAND "${CPACK_COUNTDOWN_GZIP}" -9n
		OUTPUT_FILE "${archive}.new" RESULTS_VARIABLE status
		ERROR_VARIABLE errors)
	if(NOT status MATCHES "^0;0$")
		message(FATAL_ERROR "countdown: cannot write ${archive} again with "
			"'${CPACK_COUNTDOWN_TAR}' (GNU tar 1.28 or later is needed; "
			"give one with -DCOUNTDOWN_TAR=PATH) and "
			"'${CPACK_COUNTDOWN_GZIP}': ${status} ${errors}")
	endif()
	file(RENAME "${archive}.new" "${archive}")
	file(REMOVE_RECURSE "${dir}")
endfunction()

# The install lists that CPackOptions.cmake kept aside, put back as they
# were: the user's own, or none.
if(CPACK_COUNTDOWN_KEPT)
	foreach(component IN ITEMS countdown debian)
		set(list "${CPACK_COUNTDOWN_BUILD}/install_manifest_${component}.txt")
		set(kept "${CPACK_COUNTDOWN_KEPT}/${component}")
		if(EXISTS "${kept}")
			file(RENAME "${kept}" "${list}")
		elseif(EXISTS "${kept}.none")
			file(REMOVE "${list}" "${kept}.none")
		endif()
	endforeach()
endif()

foreach(pkg IN LISTS CPACK_PACKAGE_FILES)
	if(pkg MATCHES "\\.tar\\.gz$")
		retar("${pkg}")
	elseif(pkg MATCHES "\\.deb$")
		# ar's deterministic mode gives every member owner 0/0, mode 0644
		# and time 0; the members are in the order that dpkg wants.
		set(dir "${pkg}.members")
		file(REMOVE_RECURSE "${dir}")
		file(MAKE_DIRECTORY "${dir}")
		run("${dir}" "${CPACK_COUNTDOWN_AR}" x "${pkg}")
		retar("${dir}/control.tar.gz" .)
		retar("${dir}/data.tar.gz" .)
		file(REMOVE "${pkg}")
		run("${dir}" "${CPACK_COUNTDOWN_AR}" rcD "${pkg}"
			debian-binary control.tar.gz data.tar.gz)
		file(REMOVE_RECURSE "${dir}")
	endif()
endforeach()
