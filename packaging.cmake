# The packages, included by CMakeLists.txt after the install rules.
#
# "cmake --build build --target package" writes into the build folder the
# Debian package, the RPM (where rpmbuild is found) and a tarball, each with
# a .sha256 beside it; "--target package_source" writes the source tarball.
# Every time stamp in them is SOURCE_DATE_EPOCH, or where that is not set,
# the newest changelog entry's date, and two builds of one source agree
# byte for byte, whoever makes them (see reproducible.cmake).

# Debian's policy puts a package's docs in /usr/share/doc/PACKAGE: where
# the docs' folder is another, the Debian package's install moves them
# there, and takes away the folders that it leaves empty.
if(NOT countdown_pkg_docdir STREQUAL "/usr/share/doc/countdown")
	install(CODE "set(countdown_from \"${countdown_pkg_docdir}\")"
		COMPONENT debian EXCLUDE_FROM_ALL)
	install(CODE [[
set(countdown_from "$ENV{DESTDIR}${countdown_from}")
set(countdown_to "$ENV{DESTDIR}/usr/share/doc/countdown")
file(MAKE_DIRECTORY "${countdown_to}")
foreach(countdown_doc IN ITEMS copyright changelog.gz)
	file(RENAME "${countdown_from}/${countdown_doc}"
		"${countdown_to}/${countdown_doc}")
endforeach()
# rmdir takes a folder away only if it is empty.
while(NOT countdown_from STREQUAL "$ENV{DESTDIR}")
	execute_process(COMMAND rmdir "${countdown_from}"
		RESULT_VARIABLE countdown_status ERROR_QUIET)
	if(NOT countdown_status EQUAL 0)
		break()
	endif()
	get_filename_component(countdown_from "${countdown_from}" DIRECTORY)
endwhile()
]] COMPONENT debian EXCLUDE_FROM_ALL)
endif()
# The lintian overrides go into the Debian package only (see
# CPackOptions.cmake), and name the program where it is installed.
string(SUBSTRING "${countdown_pkg_bindir}/countdown" 1 -1
	countdown_lintian_program)
# For the dynamic program, lintian reports the hardening that the build's
# flags leave out: an override for each that they do, which a
# distribution's build (dpkg-buildflags) gives with flags of its own, and
# none for those that its flags bring, which lintian would report as
# unused.
if(countdown_static)
	set(countdown_lintian_link "\
# The static link is deliberate: it is for the start-up.
countdown: statically-linked-binary [${countdown_lintian_program}]")
else()
	set(countdown_lintian_link "")
	string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
	set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
	if(NOT "${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-z,?now")
		string(APPEND countdown_lintian_link "\
# The build adds no -z now of its own; a distribution's build passes it
# with its own flags (hardening=+bindnow), as it chooses.
countdown: hardening-no-bindnow [${countdown_lintian_program}]
")
	endif()
	if(NOT flags MATCHES "-D_FORTIFY_SOURCE=[1-9]")
		string(APPEND countdown_lintian_link "\
# The build adds no -D_FORTIFY_SOURCE of its own; a distribution's build
# passes it with its own flags (dpkg-buildflags).
countdown: hardening-no-fortify-functions [${countdown_lintian_program}]
")
	elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
		string(APPEND countdown_lintian_link "\
# clang++ fortifies none of the program's calls, even with the
# -D_FORTIFY_SOURCE that the build's flags give (clang++ 14 tried).
countdown: hardening-no-fortify-functions [${countdown_lintian_program}]
")
	endif()
	string(STRIP "${countdown_lintian_link}" countdown_lintian_link)
endif()
configure_file(countdown.lintian-overrides.in countdown.lintian-overrides
	@ONLY)
# lintian reads them from /usr/share/lintian/overrides, whatever the
# build's CMAKE_INSTALL_DATADIR.
file(RELATIVE_PATH countdown_lintian_dir ${CPACK_COUNTDOWN_PREFIX}
	/usr/share/lintian/overrides)
install(FILES ${PROJECT_BINARY_DIR}/countdown.lintian-overrides
	DESTINATION ${countdown_lintian_dir}
	RENAME countdown COMPONENT debian EXCLUDE_FROM_ALL)

# The packages are named for the architecture the program is built for,
# which in a cross build is not the build machine's, whose names CPack
# would take from dpkg and uname. The table has Debian's and rpm's names
# for the architectures that both name, matched against the processor as a
# toolchain file, uname -m or a Debian multiarch tuple gives it.
set(countdown_arch_table
	"^(x86_64|amd64|AMD64)$" amd64 x86_64
	"^(aarch64|arm64|ARM64)$" arm64 aarch64
	"^(armv7.*|armhf|arm-linux-gnueabihf)$" armhf armv7hl
	"^(i[3-6]86|x86)$" i386 i686
	"^(ppc64le|powerpc64le)$" ppc64el ppc64le
	"^riscv64$" riscv64 riscv64
	"^s390x$" s390x s390x)
set(countdown_target ${CMAKE_SYSTEM_PROCESSOR})
# For 32-bit ARM the processor does not tell the float ABI, and the
# compiler's tuple does: the table names only the hard-float one. A 32-bit
# program built on x86-64 has the processor x86_64: the compiler's own
# macros tell an i386 program (-m32) from an x32 one (x86_64-linux-gnux32,
# which is not amd64, and which dpkg-architecture names from the tuple).
if(countdown_target MATCHES "^arm" AND NOT countdown_target MATCHES "^arm64"
		AND CMAKE_LIBRARY_ARCHITECTURE)
	set(countdown_target ${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(countdown_tuple ${CMAKE_LIBRARY_ARCHITECTURE})
set(countdown_native ON)
if(CMAKE_CROSSCOMPILING)
	set(countdown_native OFF)
endif()
if(countdown_target MATCHES "^(x86_64|amd64|AMD64)$"
		AND CMAKE_SIZEOF_VOID_P EQUAL 4)
	include(CheckCXXSourceCompiles)
	set(CMAKE_REQUIRED_QUIET ON)
	set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
	check_cxx_source_compiles("
#if !defined(__x86_64__) || !defined(__ILP32__)
#error not x32
#endif
int main() { return 0; }" countdown_x32)
	unset(CMAKE_REQUIRED_QUIET)
	unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
	if(countdown_x32)
		if(NOT countdown_tuple MATCHES "x32$")
			set(countdown_tuple x86_64-linux-gnux32)
		endif()
		set(countdown_target ${countdown_tuple})
	else()
		set(countdown_target i686)
		set(countdown_tuple i386-linux-gnu)
	endif()
	set(countdown_native OFF)
endif()
set(countdown_deb_arch "")
set(countdown_rpm_arch "")
while(countdown_arch_table)
	list(POP_FRONT countdown_arch_table pattern deb rpm)
	if(countdown_target MATCHES "${pattern}")
		set(countdown_deb_arch ${deb})
		set(countdown_rpm_arch ${rpm})
		break()
	endif()
endwhile()
# Debian names more (armel, mips64el, loong64, ...), and dpkg-architecture
# knows them by their multiarch tuple.
countdown_tool(dpkg-architecture dpkg-dev
	"Debian's names for more architectures")
if(NOT countdown_deb_arch AND COUNTDOWN_DPKG_ARCHITECTURE AND countdown_tuple)
	execute_process(COMMAND ${COUNTDOWN_DPKG_ARCHITECTURE}
			-t ${countdown_tuple} -qDEB_HOST_ARCH
		OUTPUT_VARIABLE countdown_deb_arch
		OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# A native build on an architecture that neither names: the build
# machine's names, as CPack takes them.
if(countdown_native)
	if(NOT countdown_deb_arch)
		countdown_tool(dpkg dpkg "the Debian name of this machine's architecture")
		if(COUNTDOWN_DPKG)
			execute_process(COMMAND ${COUNTDOWN_DPKG} --print-architecture
				OUTPUT_VARIABLE countdown_deb_arch
				OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
		endif()
	endif()
	if(NOT countdown_rpm_arch)
		set(countdown_rpm_arch ${CMAKE_HOST_SYSTEM_PROCESSOR})
	endif()
endif()
# A name given with -D wins.
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
	set(countdown_deb_arch ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
endif()
if(CPACK_RPM_PACKAGE_ARCHITECTURE)
	set(countdown_rpm_arch ${CPACK_RPM_PACKAGE_ARCHITECTURE})
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${countdown_deb_arch})
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${countdown_rpm_arch})

# CPack's config files get every value below as it is written here.
set(CPACK_VERBATIM_VARIABLES ON)
# The Debian package and the RPM are made unless a reason is found here
# why one cannot be, which configuring lists: the package test expects
# every package that is not left out so, and the tarball always.
set(countdown_no_DEB "")
set(countdown_no_RPM "")
# countdown_leave_out(PACKAGE WHY): PACKAGE (DEB or RPM) is not made, for
# the first reason given.
macro(countdown_leave_out package why)
	if(countdown_no_${package} STREQUAL "")
		set(countdown_no_${package} "${why}")
	endif()
endmacro()
# The Debian package and the RPM hold the files only in folders that
# lintian and rpmlint accept, on Debian 12 and later: the program in
# /usr/bin or /usr/games, the man page in /usr/share/man/man1 and the
# RPM's docs in a folder of /usr/share/doc. Elsewhere (sbin, whose
# programs' man pages are in section 8; libexec, whose programs need no
# man page; /bin, which Debian 13 makes a link to /usr/bin; /opt,
# /usr/local, or a folder outside the standard ones) configuring says so,
# and only the tarball is made.
set(why "")
if(NOT countdown_pkg_bindir MATCHES "^/usr/(bin|games)$")
	set(why "the program's folder ${countdown_pkg_bindir}")
elseif(NOT countdown_pkg_man1dir STREQUAL "/usr/share/man/man1")
	set(why "the man page's folder ${countdown_pkg_man1dir}")
elseif(NOT countdown_pkg_docdir MATCHES "^/usr/share/doc/[^/]+$")
	set(why "the docs' folder ${countdown_pkg_docdir}")
endif()
if(why)
	string(APPEND why " is not one that lintian and rpmlint accept in a "
		"package (see PACKAGING.md, Install folders)")
	countdown_leave_out(DEB "${why}")
	countdown_leave_out(RPM "${why}")
endif()
countdown_needs("standard install folders" "${why}"
	"the Debian package and the RPM")
# A package that cannot be named for the target is not made: with the
# build machine's name it would install where it cannot run.
if(NOT countdown_deb_arch)
	set(why "no Debian name for the architecture '${countdown_target}'; \
give one with -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=NAME")
	message(WARNING "countdown: ${why}")
	countdown_leave_out(DEB "${why}")
else()
	countdown_tool(ar binutils "the Debian package")
	if(NOT COUNTDOWN_AR)
		countdown_leave_out(DEB "ar: not installed (Debian package binutils)")
	endif()
	# dpkg-shlibdeps finds a dynamically linked program's dependencies in
	# the packages that hold its libraries, which for a program of another
	# architecture are that architecture's (not the cross compiler's
	# copies). CPack runs it and file; without them the package would
	# depend on nothing.
	if(NOT countdown_static)
		set(what "the Debian package of the dynamic program")
		countdown_tool(dpkg-shlibdeps dpkg-dev "${what}")
		countdown_tool(file file "${what}")
		foreach(tool dpkg-shlibdeps:DPKG_SHLIBDEPS:dpkg-dev file:FILE:file)
			string(REPLACE ":" ";" tool ${tool})
			list(GET tool 1 var)
			if(NOT COUNTDOWN_${var})
				list(GET tool 0 name)
				list(GET tool 2 package)
				countdown_leave_out(DEB
					"${name}: not installed (Debian package ${package})")
			endif()
		endforeach()
	endif()
	if(NOT countdown_native AND NOT countdown_static)
		set(libs libstdc++6:${countdown_deb_arch})
		execute_process(COMMAND dpkg-query -W -f=\${db:Status-Status} ${libs}
			OUTPUT_VARIABLE status ERROR_QUIET)
		set(why "")
		if(NOT status STREQUAL "installed")
			string(CONCAT why "the dynamically linked program's libraries "
				"are not installed as ${countdown_deb_arch} packages, so "
				"its dependencies cannot be found (dpkg --add-architecture "
				"${countdown_deb_arch} && apt-get update && apt-get install "
				"${libs})")
			countdown_leave_out(DEB "${why}")
		endif()
		countdown_needs(${libs} "${why}" "the Debian package")
	endif()
endif()
countdown_tool(rpmbuild rpm "the RPM package")
if(NOT COUNTDOWN_RPMBUILD)
	countdown_leave_out(RPM "rpmbuild: not installed (Debian package rpm)")
endif()
# rpmbuild runs its scripts with its folders' paths unquoted, so that they
# fail where the build folder's path holds a character that the shell
# takes for its own: a space, a tab, an apostrophe, a $, a &, a
# parenthesis or a backquote (rpm 4.18 tried; CMake itself stops at some
# others: see CMakeLists.txt).
set(why "")
string(REGEX MATCH "[ \t'$&()`]" char "${PROJECT_BINARY_DIR}")
if(NOT char STREQUAL "")
	if(char STREQUAL " ")
		set(char space)
	endif()
	string(CONCAT why "rpmbuild cannot build in ${PROJECT_BINARY_DIR}, "
		"whose path holds a ${char}, which its scripts' shell takes for "
		"its own")
	countdown_leave_out(RPM "${why}")
endif()
countdown_needs("a build folder whose path the shell takes as it is"
	"${why}" "the RPM package")
if(NOT countdown_rpm_arch)
	set(why "no rpm name for the architecture '${countdown_target}'; give \
one with -DCPACK_RPM_PACKAGE_ARCHITECTURE=NAME")
	message(WARNING "countdown: ${why}")
	countdown_leave_out(RPM "${why}")
endif()
set(CPACK_GENERATOR "")
foreach(package DEB RPM)
	if(countdown_no_${package} STREQUAL "")
		list(APPEND CPACK_GENERATOR ${package})
	endif()
endforeach()
list(APPEND CPACK_GENERATOR TGZ)
# include(CPack) sets CPACK_GENERATOR to the source release's.
set(countdown_packages ${CPACK_GENERATOR})

set(CPACK_PACKAGE_VENDOR "The countdown authors")
set(CPACK_PACKAGE_CONTACT "The countdown authors <countdown@example.org>")
# The summary and description of every package that has them (the tarball
# has none) are the ones in the Debian recipe's control file, read here for CPack and the RPM build file; the
# static program's description adds a sentence on its link.
set(countdown_control ${PROJECT_SOURCE_DIR}/dist/debian/control)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
	${countdown_control} ${PROJECT_SOURCE_DIR}/dist/debian/copyright)
file(STRINGS ${countdown_control} lines)
set(countdown_summary "")
set(countdown_description "")
foreach(line IN LISTS lines)
	if(line MATCHES "^Description: (.+)$")
		set(countdown_summary "${CMAKE_MATCH_1}")
	elseif(countdown_summary AND line MATCHES "^ \\.$")
		string(APPEND countdown_description "\n")
	elseif(countdown_summary AND line MATCHES "^ (.+)$")
		string(APPEND countdown_description "${CMAKE_MATCH_1}\n")
	elseif(countdown_summary)
		break()
	endif()
endforeach()
string(STRIP "${countdown_description}" countdown_description)
if(countdown_summary STREQUAL "" OR countdown_description STREQUAL "")
	message(FATAL_ERROR "countdown: ${countdown_control} gives no "
		"Description with a summary and a text below it")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${countdown_summary}")
set(CPACK_PACKAGE_DESCRIPTION "${countdown_description}")
if(countdown_static)
	string(APPEND CPACK_PACKAGE_DESCRIPTION "

The program is linked statically, for a fast start-up.")
endif()
# countdown's own licence is the one that the Debian recipe's copyright
# gives its files, in SPDX's name for the RPMs.
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/debian/copyright lines
	REGEX "^License: ")
list(GET lines 0 countdown_spdx)
string(REGEX REPLACE "^License: " "" countdown_spdx "${countdown_spdx}")
if(countdown_spdx STREQUAL "Expat")
	set(countdown_spdx MIT)
else()
	message(FATAL_ERROR "countdown: dist/debian/copyright gives the licence "
		"'${countdown_spdx}', which has no SPDX name here")
endif()
# The tarball's name says which architecture its program runs on.
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(APPEND CPACK_PACKAGE_FILE_NAME
	-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGE_CHECKSUM SHA256)
# reproducible.cmake writes the tarballs again with GNU tar, and the .deb
# with binutils' ar, which only the package commands need.
countdown_tool("gtar|tar" tar
	"the package commands, and the tests source-release, dates and package"
	source-release dates package)
set(CPACK_COUNTDOWN_TAR ${COUNTDOWN_TAR})
set(CPACK_COUNTDOWN_AR ${COUNTDOWN_AR})
set(CPACK_COUNTDOWN_GZIP ${COUNTDOWN_GZIP})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/reproducible.cmake)
set(CPACK_STRIP_FILES ON)
# The packages install countdown's component by name: an install of all
# components would write install_manifest.txt in the build folder, over
# the list of what the user's own install put in place.
set(CPACK_INSTALL_CMAKE_PROJECTS ${PROJECT_BINARY_DIR} countdown countdown /)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's section for a program in its games folder is games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
if(countdown_pkg_bindir MATCHES "/games$")
	set(CPACK_DEBIAN_PACKAGE_SECTION games)
endif()
if(NOT countdown_static)
	set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
# The static program holds parts of glibc, libstdc++ and libgcc (see
# copyright.static).
set(CPACK_RPM_PACKAGE_LICENSE ${countdown_spdx})
if(countdown_static)
	string(APPEND CPACK_RPM_PACKAGE_LICENSE " AND LGPL-2.1-or-later AND \
GPL-3.0-or-later WITH GCC-exception-3.1")
endif()
# Installed where it was built for: /usr.
set(CPACK_PACKAGE_RELOCATABLE OFF)
# Each file is listed, as CPack would mark one installed in an absolute
# folder as a %config file.
set(CPACK_RPM_USER_FILELIST
	"%attr(-,root,root) ${countdown_pkg_bindir}/countdown"
	"%attr(-,root,root) ${countdown_pkg_man1dir}/countdown.1.gz"
	"%license ${countdown_pkg_docdir}/copyright"
	"%doc ${countdown_pkg_docdir}/changelog.gz")
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The RPM's changelog is the Debian one in RPM's form (see changelog.cmake).
file(WRITE ${PROJECT_BINARY_DIR}/rpm-changelog "${countdown_rpm_changelog}")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
# The source release's RPM build file (see CPackOptions.cmake), for a
# distribution's rpmbuild -ta: it builds the dynamic program, whose licence
# is countdown's own alone and whose description is the control file's
# text alone. rpm would take a % in the text for a macro.
string(REPLACE "%" "%%" countdown_rpm_summary "${countdown_summary}")
string(REPLACE "%" "%%" countdown_rpm_description "${countdown_description}")
configure_file(dist/countdown.spec.in countdown.spec @ONLY)
# The RPM owns countdown's files and the folders that are countdown's own,
# named for it (such as /usr/share/doc/countdown-docs), and none of the
# others above them, which belong to the system (such as /usr/bin and
# /usr/share/man/man1).
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION "")
foreach(dir IN ITEMS ${countdown_pkg_bindir} ${countdown_pkg_man1dir}
		${countdown_pkg_docdir})
	while(NOT dir STREQUAL "/")
		if(NOT dir MATCHES "/countdown[^/]*(/|$)")
			list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${dir})
		endif()
		get_filename_component(dir ${dir} DIRECTORY)
	endwhile()
endforeach()
# CPack lists a man page in one of rpm's man folders once more, as a
# pattern (for another compression) that the entry above does not take
# away, and rpmbuild would warn that it is listed twice.
list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
	${countdown_pkg_man1dir}/countdown.1.gz)
list(REMOVE_DUPLICATES CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION)
# The files' times are clamped to SOURCE_DATE_EPOCH by a macro that rpm
# 4.20 renamed, and rpm 6 warns of the old name.
set(countdown_rpm_mtime "clamp_mtime_to_source_date_epoch 1")
if(COUNTDOWN_RPMBUILD)
	execute_process(COMMAND ${COUNTDOWN_RPMBUILD} --version
		OUTPUT_VARIABLE countdown_rpm_version ERROR_QUIET)
	string(REGEX MATCH "[0-9]+\\.[0-9]+" countdown_rpm_version
		"${countdown_rpm_version}")
	if(countdown_rpm_version VERSION_GREATER_EQUAL 4.20)
		set(countdown_rpm_mtime
			"build_mtime_policy clamp_to_source_date_epoch")
	endif()
endif()
# rpmbuild would strip the program again and take out its .comment
# section, so that the RPM's program were another than the other packages'
# (CPack has stripped it): its strip does nothing. Its database and its
# scripts are in CPack's folder for it, not in HOME and /var/tmp. No
# /usr/lib/.build-id links, and no build time, file time or host name of
# the machine that built it (SOURCE_DATE_EPOCH is always set: see below).
set(CPACK_RPM_SPEC_MORE_DEFINE "\
%define __strip /bin/true
%define _dbpath %{_topdir}/rpmdb
%define _tmppath %{_topdir}/tmp
%define _build_id_links none
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define ${countdown_rpm_mtime}")

# The source release holds exactly the files that MANIFEST lists, which are
# the tracked files (a release check of CI's keeps it so), copied into a
# folder of their own when cpack runs: the unpacked release, which has no
# .git, makes the same release again, and no untracked file or build folder
# beside the sources gets in, wherever the tree lies.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})

# What is set as cpack runs (see CPackOptions.cmake), from these.
set(CPACK_COUNTDOWN_EPOCH ${COUNTDOWN_EPOCH})
set(CPACK_COUNTDOWN_ABSOLUTE ${countdown_absolute})
set(CPACK_COUNTDOWN_BUILD ${PROJECT_BINARY_DIR})
set(CPACK_COUNTDOWN_SOURCE ${PROJECT_SOURCE_DIR})
set(CPACK_COUNTDOWN_RPM_RECIPE ${PROJECT_BINARY_DIR}/countdown.spec)
set(CPACK_COUNTDOWN_KEPT ${PROJECT_BINARY_DIR}/CMakeFiles/countdown-lists)
file(MAKE_DIRECTORY ${CPACK_COUNTDOWN_KEPT})
foreach(tool RPMBUILD DPKG_SHLIBDEPS FILE)
	set(CPACK_COUNTDOWN_${tool} "")
	if(COUNTDOWN_${tool})
		set(CPACK_COUNTDOWN_${tool} ${COUNTDOWN_${tool}})
	endif()
endforeach()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/CPackOptions.cmake)
include(CPack)

# What the package test and CI run with (see needs.cmake): cpack and its
# config, the packages that are left out and why, the link that was asked
# for and why a static one could not be made, and the changelog as the
# build read it, which the test changelog holds to the changelog.
set(countdown_link_asked dynamic)
if(COUNTDOWN_STATIC)
	set(countdown_link_asked static)
endif()
countdown_setting(
	cpack "${CMAKE_CPACK_COMMAND}"
	cpack_config "${PROJECT_BINARY_DIR}/CPackConfig.cmake"
	build "${PROJECT_BINARY_DIR}"
	version "${PROJECT_VERSION}"
	source_release "${CPACK_SOURCE_PACKAGE_FILE_NAME}"
	no_DEB "${countdown_no_DEB}"
	no_RPM "${countdown_no_RPM}"
	processor "${CMAKE_SYSTEM_PROCESSOR}"
	link_asked "${countdown_link_asked}"
	no_static "${countdown_no_static}"
	logged_version "${countdown_logged_version}"
	logged_date "${COUNTDOWN_DATE}"
	logged_epoch "${COUNTDOWN_EPOCH}"
	rpmlint_config "${PROJECT_SOURCE_DIR}/rpmlint.toml")
