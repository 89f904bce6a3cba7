# The tests, included by CMakeLists.txt after packaging.cmake: what each
# needs of this machine (see needs.cmake), and the tests themselves, run by
# ctest. The scripts are test.sh (the program's behaviour), test-build.sh
# (the install and the uninstall, the docs, the changelog's reading and
# fresh trees) and test-package.sh (the packages). Each script is run with
# the build's settings file (see needs.cmake), from which it takes what to
# run, and the case.
include(CTest)
if(NOT BUILD_TESTING)
	# A build folder configured with the tests before has them no more.
	enable_testing()
	return()
endif()

# test.sh's cases: the labels of its case statement, a line "name)" each,
# which it reads so itself to run them all on a program; and every test
# that runs the program.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/test.sh cases
	REGEX "^[a-z0-9][a-z0-9-]*\\)$")
list(TRANSFORM cases REPLACE "\\)$" "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS test.sh)
# A cross build's tests run the program through the emulator that the
# toolchain file names, as CMake runs a target's own programs. A cross
# build without one still configures and builds (a distribution's cross
# build gives none, and may not run the tests), and the tests that run the
# program fail, naming it: passing or skipping them would report a program
# as tested that never ran.
set(emulator "")
set(no_emulator "")
if(CMAKE_CROSSCOMPILING)
	set(countdown_emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
	string(CONCAT why "CMAKE_CROSSCOMPILING_EMULATOR is not set (the "
		"toolchain file names or finds none)")
	if(countdown_emulator)
		list(POP_FRONT countdown_emulator emulator_name)
		find_program(COUNTDOWN_EMULATOR ${emulator_name})
		mark_as_advanced(COUNTDOWN_EMULATOR)
		set(why "its emulator ${emulator_name} (CMAKE_CROSSCOMPILING_EMULATOR) \
is not found")
		if(COUNTDOWN_EMULATOR)
			set(why "")
			list(JOIN countdown_emulator " " emulator_args)
			string(STRIP "${COUNTDOWN_EMULATOR} ${emulator_args}" emulator)
		endif()
	endif()
	if(why)
		string(CONCAT no_emulator "the ${CMAKE_SYSTEM_PROCESSOR} "
			"program cannot run here: ${why}; give one to test it, or "
			"configure with -DBUILD_TESTING=OFF")
		message(WARNING "countdown: ${no_emulator}. The tests that run the "
			"program will fail.")
	endif()
endif()
# The emulator and its arguments, split at spaces, or why there is none.
countdown_setting(emulator "${emulator}")
countdown_setting(no_emulator "${no_emulator}")

# What test.sh's cases need of this machine: test.sh, run on a program
# with no build folder, looks for the same itself and gives the same
# reasons.
set(what "the tests one-write, close-error and installed, and the package \
test's watch of what cpack writes")
countdown_tool(strace strace "${what}" one-write close-error installed)
# A container's seccomp profile may not permit it.
if(COUNTDOWN_STRACE)
	execute_process(COMMAND ${COUNTDOWN_STRACE} -o /dev/null true
		RESULT_VARIABLE status ERROR_VARIABLE why
		ERROR_STRIP_TRAILING_WHITESPACE)
	if(status EQUAL 0)
		set(why "")
	elseif(NOT why)
		set(why "strace cannot trace")
	endif()
	string(REPLACE "\n" " " why "${why}")
	countdown_needs(ptrace "${why}" "${what}" one-write close-error
		installed)
	# The package test watches what cpack writes where it can trace.
	if(NOT why)
		set(can_trace yes)
	endif()
endif()
countdown_setting(can_trace "${can_trace}")
# strace tells which file a descriptor is from /proc, which a build chroot
# may not have mounted.
set(why "")
if(NOT IS_DIRECTORY /proc/self/fd)
	set(why "not mounted, so strace cannot tell which file a descriptor is")
endif()
countdown_needs(/proc "${why}" "the tests close-error and installed"
	close-error installed)
# A build chroot may have no /dev/full; a redirection would make a file.
execute_process(COMMAND test -c /dev/full RESULT_VARIABLE status)
set(why "")
if(NOT status EQUAL 0)
	set(why "not a character device here")
endif()
countdown_needs(/dev/full "${why}" "the tests full-disk and installed"
	full-disk installed)
# A shell cannot give back a signal that it was started ignoring; env can,
# from coreutils 8.31 on.
countdown_tool(env coreutils
	"the tests environment, sigpipe-default and installed"
	environment sigpipe-default installed)
set(what "the tests sigpipe-default and installed")
if(COUNTDOWN_ENV)
	execute_process(COMMAND ${COUNTDOWN_ENV} --default-signal=PIPE true
		RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
	set(why "")
	if(NOT status EQUAL 0)
		set(why "not in this env (coreutils 8.31 or later)")
	endif()
	countdown_needs("env --default-signal" "${why}" "${what}"
		sigpipe-default installed)
endif()
countdown_tool(groff groff-base "the test man-page" man-page)
# The changelog as dpkg reads it, which the build's own reading must give.
countdown_tool(dpkg-parsechangelog dpkg-dev "the test changelog" changelog)

# What the tests run, besides the packages' (packaging.cmake): the
# program, the tools that build fresh trees, the install folders as they
# were given (which tell the install test whether the README's list of the
# installed files is the one to hold the install to).
countdown_setting(
	program "$<TARGET_FILE:countdown>"
	config "$<CONFIG>"
	source_dir "${PROJECT_SOURCE_DIR}"
	cmake "${CMAKE_COMMAND}"
	cxx "${CMAKE_CXX_COMPILER}"
	generator "${CMAKE_GENERATOR}"
	make_program "${CMAKE_MAKE_PROGRAM}"
	toolchain "${CMAKE_TOOLCHAIN_FILE}"
	given_dirs "${CMAKE_INSTALL_PREFIX}|${CMAKE_INSTALL_BINDIR}|\
${CMAKE_INSTALL_MANDIR}|${CMAKE_INSTALL_DOCDIR}"
	man_page "${PROJECT_BINARY_DIR}/countdown.1"
	test_tmp "${PROJECT_BINARY_DIR}/Testing/Temporary")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/Testing/Temporary)

foreach(case IN LISTS cases)
	add_test(NAME ${case} COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/test.sh
		${countdown_settings} ${case})
endforeach()
set(build_test sh ${CMAKE_CURRENT_SOURCE_DIR}/test-build.sh
	${countdown_settings})
foreach(case IN ITEMS install changelog changelog-dates man-page skips
		gone-tool installed)
	add_test(NAME ${case} COMMAND ${build_test} ${case})
	list(APPEND cases ${case})
endforeach()
countdown_tool(readelf binutils "the tests subproject and package" subproject
	package)
# A larger tree, the source in a distribution's build folder, install
# folders as packagers give them, the uninstall, the settings' hand-off and
# the dates that come from the changelog:
# trees configured with this build's generator, compiler, toolchain file
# and link, which install and uninstall as they like. The developer
# presets, whose flags the trees do not take, leave them out.
if(COUNTDOWN_TREE_TESTS)
	foreach(case IN ITEMS subproject source-release space-path folders
			uninstall settings dates)
		add_test(NAME ${case} COMMAND ${build_test} ${case})
		list(APPEND cases ${case})
	endforeach()
	# The source release's files are tracked ones.
	set(what "the test source-release")
	countdown_tool(git git "${what}" source-release)
	if(COUNTDOWN_GIT)
		execute_process(COMMAND ${COUNTDOWN_GIT} rev-parse --show-toplevel
			WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
			OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
			ERROR_VARIABLE error ERROR_STRIP_TRAILING_WHITESPACE)
		file(REAL_PATH ${PROJECT_SOURCE_DIR} source)
		set(why "")
		if(NOT top STREQUAL source)
			set(why "the source is not one")
			# Such as git's refusal of a tree that another user owns.
			if(error)
				string(REPLACE "\n" " " error "${error}")
				set(why "${why}: git says: ${error}")
			endif()
		endif()
		countdown_needs("a git work tree" "${why}" "${what}" source-release)
	endif()
endif()
# The packages that this build makes, checked; a sanitizer build has
# nothing to ship.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
	add_test(NAME package
		COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/test-package.sh
			${countdown_settings})
	list(APPEND cases package)
	set(what "the test package")
	set(why "")
	if(NOT countdown_deb_arch)
		string(CONCAT why "none for '${countdown_target}', so the "
			"programs' machine cannot be checked")
	endif()
	countdown_needs("a Debian architecture name" "${why}" "${what}" package)
	set(tools "")
	if(DEB IN_LIST countdown_packages)
		list(APPEND tools dpkg-deb:dpkg lintian:lintian)
	endif()
	if(RPM IN_LIST countdown_packages)
		list(APPEND tools rpm:rpm rpm2archive:rpm rpmlint:rpmlint)
	endif()
	foreach(tool IN LISTS tools)
		string(REPLACE ":" ";" tool ${tool})
		countdown_tool(${tool} "${what}" package)
	endforeach()
endif()

# The install and the package test each move install lists of the build
# folder's aside and put them back, and check that all of them are as
# they were: one at a time.
if(TEST package)
	set_tests_properties(install package PROPERTIES
		RESOURCE_LOCK countdown-install-lists)
endif()

# Why each test cannot run here, where it cannot: skip_CASE, with _ for -.
foreach(case IN LISTS cases)
	get_property(why GLOBAL PROPERTY countdown_skip_${case})
	string(STRIP "${why}" why)
	string(MAKE_C_IDENTIFIER "skip_${case}" name)
	countdown_setting(${name} "${why}")
	set_tests_properties(${case} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
