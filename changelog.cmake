# The changelog, in Debian's form, read once. Included by CMakeLists.txt
# with countdown_changelog set to its path, it sets
#   countdown_logged_version  the newest entry's version
#   COUNTDOWN_DATE            that entry's date as its trailer line writes
#                             it, YYYY-MM-DD: the man page's date
#   COUNTDOWN_EPOCH           that entry's time in seconds since
#                             1970-01-01 00:00:00 UTC: the packages' time
#                             stamp where SOURCE_DATE_EPOCH is not set
#   countdown_rpm_changelog   every entry, in RPM's form
# and stops with a message where the changelog is not in that form. Run
# alone, it prints the first three on one line:
#   cmake -DCHANGELOG=FILE -P changelog.cmake
#
# An entry's trailer line, " -- NAME  Mon, 21 Dec 2026 02:35:29 +0000",
# becomes its heading in RPM's form, "* Mon Dec 21 2026 NAME - 1.7.0-1",
# and its items "- " lines; a % is doubled, as rpmbuild would take it for
# a macro. The text is cut into lines with string(FIND), not made a list:
# an unmatched "[" would stop a list from being split at its ";"s.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	set(countdown_changelog "${CHANGELOG}")
endif()
file(READ "${countdown_changelog}" log)
string(REPLACE "%" "%%" log "${log}")
set(countdown_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(countdown_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(log_trailer "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]?[0-9]) ([A-Z][a-z][a-z]) \
([0-9][0-9][0-9][0-9]) ([0-9][0-9]:[0-9][0-9]:[0-9][0-9] [-+][0-9][0-9][0-9][0-9])$")
set(countdown_rpm_changelog "")
set(countdown_logged_version "")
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
		if(countdown_logged_version STREQUAL "")
			set(countdown_logged_version ${log_version})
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
if(NOT log_version STREQUAL "" OR countdown_logged_version STREQUAL "")
	message(FATAL_ERROR "countdown: the changelog has no complete entry "
		"with a date")
endif()

list(FIND countdown_months ${log_month} log_m)
math(EXPR log_m "${log_m} + 1")
# The month's length, for a leap year's February too.
set(log_length 0)
if(log_m GREATER 0)
	set(log_lengths 31 28 31 30 31 30 31 31 30 31 30 31)
	math(EXPR log_length "${log_m} - 1")
	list(GET log_lengths ${log_length} log_length)
	math(EXPR log_4 "${log_year} % 4")
	math(EXPR log_100 "${log_year} % 100")
	math(EXPR log_400 "${log_year} % 400")
	if(log_m EQUAL 2 AND (log_400 EQUAL 0
			OR (log_4 EQUAL 0 AND NOT log_100 EQUAL 0)))
		set(log_length 29)
	endif()
endif()
# The time of day, less the offset from UTC, which is west of it when
# negative. (A regular expression has at most nine groups, so the time is
# matched apart from the rest of the trailer.)
string(REGEX MATCH "^(..):(..):(..) ([-+])(..)(..)$" log_time "${log_time}")
math(EXPR log_seconds "${CMAKE_MATCH_1} * 3600 + ${CMAKE_MATCH_2} * 60 \
	+ ${CMAKE_MATCH_3} - ${CMAKE_MATCH_4}1 * (${CMAKE_MATCH_5} * 3600 \
	+ ${CMAKE_MATCH_6} * 60)")
# Days since 1970-01-01 in a calendar whose years begin in March, so that a
# leap day ends its year (days_from_civil, from Howard Hinnant's date
# algorithms). Dates are after 1970, so every division rounds down.
math(EXPR log_y "${log_year} - (14 - ${log_m}) / 12")
math(EXPR log_days "${log_y} * 365 + ${log_y} / 4 - ${log_y} / 100 \
	+ ${log_y} / 400 - 719468 + (153 * ((${log_m} + 9) % 12) + 2) / 5 \
	+ ${log_day} - 1")
# The weekday that the trailer names is the date's (1970-01-01 was a
# Thursday), as rpmbuild also checks of its changelog.
math(EXPR log_w "(${log_days} + 4) % 7")
list(GET countdown_weekdays ${log_w} log_w)
if(log_day LESS 1 OR log_day GREATER log_length)
	message(FATAL_ERROR "countdown: the changelog's newest trailer line "
		"'${log_newest}' does not give a real date")
elseif(NOT log_weekday STREQUAL log_w)
	message(FATAL_ERROR "countdown: the changelog's newest trailer line "
		"'${log_newest}' names the wrong weekday: ${log_day} ${log_month} "
		"${log_year} is a ${log_w}")
endif()
math(EXPR COUNTDOWN_EPOCH "${log_days} * 86400 + ${log_seconds}")
math(EXPR log_m "${log_m} + 100")
math(EXPR log_day "${log_day} + 100")
string(SUBSTRING ${log_m} 1 2 log_m)
string(SUBSTRING ${log_day} 1 2 log_day)
set(COUNTDOWN_DATE ${log_year}-${log_m}-${log_day})

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	execute_process(COMMAND "${CMAKE_COMMAND}" -E echo
		"${countdown_logged_version} ${COUNTDOWN_DATE} ${COUNTDOWN_EPOCH}")
endif()
