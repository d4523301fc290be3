import { commandClient } from '@/client/commandClient';
import { useProgress, useShell, type LayerProps } from '@/shell/ShellContext';
import { ignoreFailure } from '@/ui/useRequest';
import { ArchiveConverterModal } from './ArchiveConverterModal';

export function ArchiveConverterHost({ layer, onClose }: LayerProps<'converter'>) {
  const { progress } = useShell();
  return (
    <ArchiveConverterModal
      videos={layer.videos}
      jobs={useProgress('convertJobs')}
      onClose={onClose}
      onJobsStarted={() => progress.load('convertJobs', commandClient.getConvertJobs()).catch(ignoreFailure)}
      onCancelJob={(jobId) => commandClient.cancelConvertJob(jobId).catch(ignoreFailure)}
    />
  );
}
