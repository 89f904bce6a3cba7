# What the tests and the packages need of this machine, and the build's
# settings that the tests and CI read; included by CMakeLists.txt before
# packaging.cmake and tests.cmake, which say what each of them needs.
# Whatever is missing is listed when configuring, with what it leaves out
# and where to get it (FeatureSummary), and the tests that need it are
# skipped with the same words. Each tool that is found is handed on by its
# path, as the setting COUNTDOWN_<TOOL> (see test-common.sh).

# countdown_setting(NAME VALUE [NAME VALUE...]): facts of this build's that
# the tests and CI read. CMakeLists.txt writes them all at its end
# (countdown_write_settings), into countdown-settings.txt in the build
# folder, a line "NAME=VALUE" each, the value as it is, unquoted. The tests
# take every fact of the build from there, and from nowhere else. Each
# argument is taken whole, a value with a ";" in it too.
function(countdown_setting)
	math(EXPR last "${ARGC} - 1")
	foreach(i RANGE 0 ${last} 2)
		math(EXPR j "${i} + 1")
		set(name "${ARGV${i}}")
		get_property(names GLOBAL PROPERTY countdown_setting_names)
		if(NOT name IN_LIST names)
			set_property(GLOBAL APPEND PROPERTY countdown_setting_names ${name})
		endif()
		set_property(GLOBAL PROPERTY countdown_setting_${name} "${ARGV${j}}")
	endforeach()
endfunction()

# countdown_write_settings(): writes the settings when the build's
# generator expressions are known (the program's path and the
# configuration). A generator with several configurations writes a file
# for each, countdown-settings-CONFIG.txt: countdown_settings names it. A
# value is written as it is, so that it reads back the same, whatever it
# holds, but for a line ending, which would end it: configuring stops,
# naming the value. A "$<" in a value is written so that file(GENERATE)
# does not take it for a generator expression.
if(multi_config)
	set(countdown_settings
		${PROJECT_BINARY_DIR}/countdown-settings-$<CONFIG>.txt)
else()
	set(countdown_settings ${PROJECT_BINARY_DIR}/countdown-settings.txt)
endif()
function(countdown_write_settings)
	# The Debian packages that bring the tools, which CI holds to the
	# documents' install lines.
	get_property(packages GLOBAL PROPERTY countdown_tool_packages)
	list(REMOVE_DUPLICATES packages)
	list(SORT packages)
	list(JOIN packages " " packages)
	countdown_setting(tool_packages "${packages}")
	get_property(names GLOBAL PROPERTY countdown_setting_names)
	set(text "")
	foreach(name IN LISTS names)
		get_property(value GLOBAL PROPERTY countdown_setting_${name})
		if(value MATCHES "[\r\n]")
			message(FATAL_ERROR "countdown: the build's setting ${name} is "
				"'${value}', which holds a line ending and cannot be handed "
				"on to the tests")
		endif()
		# The generator expressions are the settings' own: program, config.
		if(NOT name MATCHES "^(program|config)$")
			string(REPLACE "$<" "$<1:$><" value "${value}")
		endif()
		string(APPEND text "${name}=${value}\n")
	endforeach()
	file(GENERATE OUTPUT "${countdown_settings}" CONTENT "${text}")
endfunction()

# countdown_needs(NAME WHY WHAT [TEST...]): WHAT (a package, or the tests
# TEST...) needs NAME, a tool or something of this machine's. Where WHY says
# why it is missing here, and where to get it, configuring lists NAME with
# WHAT and WHY, and the tests are skipped with those words.
function(countdown_needs name why what)
	string(REPLACE ";" "," why "${why}")
	set(found ON)
	if(why)
		set(found OFF)
		foreach(test IN LISTS ARGN)
			set_property(GLOBAL APPEND_STRING PROPERTY
				countdown_skip_${test} "${name}: ${why}. ")
		endforeach()
	endif()
	# A larger tree's own summary is its own.
	if(countdown_top_level)
		add_feature_info("${name}" found "${what}: ${why}")
	endif()
endfunction()

# countdown_tool(COMMAND PACKAGE WHAT [TEST...]): finds COMMAND, which the
# Debian package PACKAGE brings, as COUNTDOWN_<COMMAND>, and says that WHAT
# needs it. COMMAND may name other names to try first, "gtar|tar": the
# variable is named for the last. Every tool of the build's, its tests'
# and its packages' is found so, but for three whose names are given: the
# strip for the target and clang-tidy as the lint preset names it
# (CMakeLists.txt), and the emulator that the toolchain file names
# (tests.cmake).
function(countdown_tool command package what)
	string(REPLACE "|" ";" names "${command}")
	list(GET names -1 command)
	string(MAKE_C_IDENTIFIER "COUNTDOWN_${command}" var)
	string(TOUPPER ${var} var)
	find_program(${var} NAMES ${names})
	mark_as_advanced(${var})
	set_property(GLOBAL APPEND PROPERTY countdown_tool_packages ${package})
	set(why "")
	if(${var})
		countdown_setting(${var} "${${var}}")
	else()
		countdown_setting(${var} "")
		set(why "not installed (Debian package ${package})")
	endif()
	countdown_needs(${command} "${why}" "${what}" ${ARGN})
endfunction()
