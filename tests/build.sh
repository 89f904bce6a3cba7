#!/bin/sh
# stub
case $1 in
stub)
	;;
esac
