#pragma once
// The page's stand-in for worker threads. A page has one thread, so the pools' jobs run one after
// another on a stack that can wait: a job that waits for the network (HttpClient::Perform over
// fetch) is put aside whole, the page goes on drawing frames, and the job carries on where it
// stopped when the answer is in. Only one stack can be put aside at a time, so the jobs run in
// the order posted, the next one when the one before has ended.
//
// Normally the jobs start on their own, from a task of the page's event loop. A driver that itself
// waits between frames (the built-in player waits for each animation frame) holds the one stack
// that can wait, so while it drives, jobs wait for it to run them between its frames.
namespace bramblewick::page_jobs {

// While true, posted jobs are left for RunWaitingHere.
void SetDriven(bool driven);
// Runs every waiting job on the caller's stack, which must be one that can wait (entered from the
// page's JavaScript through an export, as the driver's is). Returns when none is left.
void RunWaitingHere();

}  // namespace bramblewick::page_jobs
