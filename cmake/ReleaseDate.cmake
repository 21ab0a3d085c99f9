# The release's date, as the changelog's latest entry gives it, which
# Debian's tools read too: TARVEX_RELEASE_DATE (2026-12-13, say) and
# TARVEX_RELEASE_EPOCH (its time, in seconds since 1970). The manual pages
# and the AppStream metadata state it; nothing else writes it down.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) \\+0000$")
    message(FATAL_ERROR "the changelog's latest entry has no date in UTC (+0000): ${trailer}")
endif()
set(day ${CMAKE_MATCH_1})
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
set(year ${CMAKE_MATCH_3})
# Days since 1970-01-01 of a date in the Gregorian calendar, counted from
# March, so that a leap day ends its year.
set(y ${year})
if(month LESS_EQUAL 2)
    math(EXPR y "${year} - 1")
endif()
math(EXPR era "${y} / 400")
math(EXPR year_of_era "${y} - ${era} * 400")
math(EXPR shifted_month "(${month} + 9) % 12")
math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
math(EXPR TARVEX_RELEASE_EPOCH
     "${days} * 86400 + ${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
if(month LESS 10)
    set(month 0${month})
endif()
if(day LESS 10 AND NOT day MATCHES "^0")
    set(day 0${day})
endif()
set(TARVEX_RELEASE_DATE ${year}-${month}-${day})
