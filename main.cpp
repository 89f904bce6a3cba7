#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unistd.h>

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
	// Flush it now, while a failure can still change the exit status. Some
	// file systems (NFS, FUSE) report a failed write only when the file is
	// closed, so close the descriptor too. Not stdout itself: the library
	// flushes the standard streams again after main returns, which with the
	// buffer empty writes nothing to the closed descriptor.
	cout.flush();
	if (!cout || close(1) != 0) {
		const int err = errno;
		fprintf(stderr, "countdown: write error: %s\n", strerror(err));
		return 1;
	}
	return 0;
}
