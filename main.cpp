#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

using namespace std;

int
main()
{
	for (int x = 10; x >= 0; x--) {
		cout << x;
		if (x != 0)
			cout << ", ";
	}

	// The text has no line ending, so it is still in stdout's buffer here.
	// Flush it now, while a failure can still change the exit status.
	cout.flush();
	if (!cout) {
		int err = errno;
		fprintf(stderr, "countdown: write error: %s\n", strerror(err));
		return 1;
	}
	return 0;
}
