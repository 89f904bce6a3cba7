# The changelog, in Debian's form, read once. Included by CMakeLists.txt,
# before project(), it sets
#   countdown_version        the newest entry's version: the project's
#   countdown_date           that entry's date as its trailer line writes
#                            it, YYYY-MM-DD: the man page's date
#   countdown_epoch          that entry's time in seconds since
#                            1970-01-01 00:00:00 UTC: the releases' time
#                            stamp where SOURCE_DATE_EPOCH is not set
#   countdown_rpm_changelog  every entry, in RPM's form
# and stops with a message where the changelog is not in that form. Run
# alone, it prints the first three on one line:
#   cmake -DCHANGELOG=FILE -P changelog.cmake
#
# An entry's trailer line, " -- NAME  Mon, 21 Dec 2026 02:35:29 +0000",
# becomes its heading in RPM's form, "* Mon Dec 21 2026 NAME - 1.7.0-1",
# and its items "- " lines; a % is doubled, as rpmbuild would take it for
# a macro. The text is cut into lines with string(FIND), not made a list:
# an unmatched "[" would stop a list from being split at its ";"s.
set(countdown_changelog "${CMAKE_CURRENT_LIST_DIR}/changelog")
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	set(countdown_changelog "${CHANGELOG}")
endif()
file(READ "${countdown_changelog}" log)
string(REPLACE "%" "%%" log "${log}")
set(log_trailer "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]?[0-9]) ([A-Z][a-z][a-z]) \
([0-9][0-9][0-9][0-9]) ([0-9][0-9]:[0-9][0-9]:[0-9][0-9] [-+][0-9][0-9][0-9][0-9])$")
set(countdown_rpm_changelog "")
set(countdown_version "")
set(log_entry "")
set(log_version "")
while(NOT log STREQUAL "")
	string(FIND "${log}" "\n" log_end)
	if(log_end EQUAL -1)
		set(log_line "${log}")
		set(log "")
	else()
		string(SUBSTRING "${log}" 0 ${log_end} log_line)
		math(EXPR log_end "${log_end} + 1")
		string(SUBSTRING "${log}" ${log_end} -1 log)
	endif()
	if(log_line MATCHES "^countdown \\(([^)]+)\\)")
		if(NOT log_version STREQUAL "")
			message(FATAL_ERROR "countdown: the changelog entry for "
				"${log_version} has no trailer line")
		endif()
		set(log_version ${CMAKE_MATCH_1})
	elseif(log_line MATCHES "^  \\* (.*)")
		string(APPEND log_entry "- ${CMAKE_MATCH_1}\n")
	elseif(log_line MATCHES "^    (.*)")
		set(log_more "${CMAKE_MATCH_1}")
		# rpmbuild drops a line of its changelog that begins with a #, as
		# a comment.
		if(log_more MATCHES "^#")
			message(FATAL_ERROR "countdown: the changelog's line "
				"'${log_line}' begins with a #, and rpmbuild would drop it "
				"from the RPM's changelog as a comment: reword it")
		endif()
		string(APPEND log_entry "  ${log_more}\n")
	elseif(log_line MATCHES "^  (.*)")
		string(APPEND log_entry "${log_line}\n")
	elseif(log_line MATCHES "${log_trailer}")
		if(log_version STREQUAL "" OR log_entry STREQUAL "")
			message(FATAL_ERROR "countdown: the changelog's trailer line "
				"'${log_line}' has no entry heading or items above it")
		endif()
		string(APPEND countdown_rpm_changelog
			"* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} "
			"${CMAKE_MATCH_5} ${CMAKE_MATCH_1} - ${log_version}-1\n"
			"${log_entry}\n")
		if(countdown_version STREQUAL "")
			set(countdown_version ${log_version})
			set(log_newest "${log_line}")
			set(log_weekday ${CMAKE_MATCH_2})
			set(log_day ${CMAKE_MATCH_3})
			set(log_month ${CMAKE_MATCH_4})
			set(log_year ${CMAKE_MATCH_5})
			set(log_time "${CMAKE_MATCH_6}")
		endif()
		set(log_entry "")
		set(log_version "")
	elseif(NOT log_line MATCHES "^ *$")
		message(FATAL_ERROR "countdown: the changelog's line '${log_line}' "
			"is not in Debian's form")
	endif()
endwhile()
if(NOT log_version STREQUAL "" OR countdown_version STREQUAL "")
	message(FATAL_ERROR "countdown: the changelog has no complete entry "
		"with a date")
endif()

# The entry's time and date, which GNU date reads, and the weekday that the
# trailer names must be the date's, as rpmbuild also checks of its
# changelog.
find_program(COUNTDOWN_GNU_DATE date)
mark_as_advanced(COUNTDOWN_GNU_DATE)
# The day as written (its weekday and date), then the time in UTC.
set(log_read "")
foreach(log_when IN ITEMS "${log_day} ${log_month} ${log_year}|+%a %F"
		"${log_day} ${log_month} ${log_year} ${log_time}|+%s")
	string(REPLACE "|" ";" log_when "${log_when}")
	list(GET log_when 0 log_text)
	list(GET log_when 1 log_format)
	execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C TZ=UTC0
			"${COUNTDOWN_GNU_DATE}" -u -d "${log_text}" "${log_format}"
		OUTPUT_VARIABLE log_out OUTPUT_STRIP_TRAILING_WHITESPACE
		ERROR_VARIABLE log_error ERROR_STRIP_TRAILING_WHITESPACE
		RESULT_VARIABLE log_status)
	if(NOT log_status EQUAL 0)
		message(FATAL_ERROR "countdown: the changelog's newest trailer line "
			"'${log_newest}' does not give a real date (GNU date, "
			"${COUNTDOWN_GNU_DATE}, says: ${log_error})")
	endif()
	string(APPEND log_read " ${log_out}")
endforeach()
if(NOT log_read MATCHES "^ (...) ([0-9-]+) ([0-9]+)$")
	message(FATAL_ERROR "countdown: GNU date (${COUNTDOWN_GNU_DATE}) read "
		"the changelog's newest date as '${log_read}'")
endif()
set(countdown_date ${CMAKE_MATCH_2})
set(countdown_epoch ${CMAKE_MATCH_3})
if(NOT log_weekday STREQUAL CMAKE_MATCH_1)
	message(FATAL_ERROR "countdown: the changelog's newest trailer line "
		"'${log_newest}' names the wrong weekday: ${log_day} ${log_month} "
		"${log_year} is a ${CMAKE_MATCH_1}")
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	execute_process(COMMAND "${CMAKE_COMMAND}" -E echo
		"${countdown_version} ${countdown_date} ${countdown_epoch}")
endif()
