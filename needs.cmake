# What the tests and the packages need of this machine, included by
# CMakeLists.txt before packaging.cmake and tests.cmake, which say what
# each of them needs. Whatever is missing is listed when configuring, with
# what it leaves out and where to get it (FeatureSummary), and the tests
# that need it are skipped with the same words. Each tool that is found is
# given to every test by its path, in the environment variable
# COUNTDOWN_<TOOL> (see test-common.sh).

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
	add_feature_info("${name}" found "${what}: ${why}")
endfunction()

# countdown_tool(COMMAND PACKAGE WHAT [TEST...]): finds COMMAND, which the
# Debian package PACKAGE brings, as COUNTDOWN_<COMMAND>, and says that WHAT
# needs it.
function(countdown_tool command package what)
	string(MAKE_C_IDENTIFIER "COUNTDOWN_${command}" var)
	string(TOUPPER ${var} var)
	find_program(${var} ${command})
	mark_as_advanced(${var})
	set(why "")
	if(${var})
		set_property(GLOBAL APPEND PROPERTY countdown_tools "${var}=${${var}}")
	else()
		set(why "not installed (Debian package ${package})")
	endif()
	countdown_needs(${command} "${why}" "${what}" ${ARGN})
endfunction()
